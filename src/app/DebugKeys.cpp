/*
 * Answers whether a debug control is on by finding its rows in one constant table and asking the
 * keyboard or mouse state about each row's key. DebugKeyBindings hands this out behind the
 * IDebugControls interface, so the code that asks deals in controls and not in keys. Nothing is
 * stored between calls: an answer reflects the input state at that moment. DebugKeys shows the
 * same table to callers, and KeysBoundTwice searches it for shared keys, which works because the
 * rows stand sorted by key code.
 */
#include "app/DebugKeys.h"

#include "input/KeyBoard.h"
#include "input/MouseState.h"
#include "platform/os/Win32.h"

namespace
{
using C = DebugControl;
using enum KeyTest;

// clang-format off
const DebugKey kDebugKeys[] = {
    {VK_LBUTTON, Held,    C::CameraLook,               "free-look camera: turn it by dragging"},
    {VK_LBUTTON, Pressed, C::BuilderPlaceClick,        "world builder: place a copy of the cursor object (nothing picked)"},
    {VK_BACK,    Pressed, C::BuilderKeyboardMode,      "world builder: keyboard mode on / off"},
    {VK_TAB,     Pressed, C::DebugDisplay,             "debug display on / off"},
    {VK_SPACE,   Pressed, C::BuilderPlaceKey,          "world builder: place a copy of the cursor object (nothing picked)"},
    {VK_PRIOR,   Pressed, C::BuilderPlaneUp,           "world builder: plane height + step (or the picked object's height)"},
    {VK_NEXT,    Pressed, C::BuilderPlaneDown,         "world builder: plane height - step, not below 0 (or the picked object's height)"},
    {VK_END,     Pressed, C::BuilderSnapMode,          "world builder: next snap mode"},
    {VK_HOME,    Pressed, C::BuilderStepLarger,        "world builder: plane step doubles"},
    {VK_LEFT,    Pressed, C::BuilderCursorLeft,        "world builder, keyboard mode: cursor x - grid size"},
    {VK_UP,      Pressed, C::BuilderCursorBack,        "world builder, keyboard mode: cursor z + grid size"},
    {VK_RIGHT,   Pressed, C::BuilderCursorRight,       "world builder, keyboard mode: cursor x + grid size"},
    {VK_DOWN,    Pressed, C::BuilderCursorForward,     "world builder, keyboard mode: cursor z - grid size"},
    {VK_INSERT,  Pressed, C::BuilderStepSmaller,       "world builder: plane step halves"},
    {VK_DELETE,  Pressed, C::BuilderDelete,            "world builder: delete the picked object"},
    {'0',        Pressed, C::BuilderGridSmaller,       "world builder: grid size halves, not below 1"},
    {'1',        Held,    C::RenderMode0,              "render mode 0: scene view + shadow"},
    {'2',        Held,    C::RenderMode1,              "render mode 1: wire frame"},
    {'3',        Held,    C::RenderMode2,              "render mode 2: collision lines"},
    {'4',        Held,    C::RenderMode3,              "render mode 3: scene view + collision lines"},
    {'5',        Held,    C::RenderMode4,              "render mode 4: scene view + collision lines + grid"},
    {'6',        Held,    C::RenderMode5,              "render mode 5: scene view + grid"},
    {'7',        Held,    C::RenderPostEffect,         "render mode 7: final scene post effect"},
    {'9',        Pressed, C::BuilderGridLarger,        "world builder: grid size doubles, up to 128"},
    {'E',        Pressed, C::BuilderPreviousObject,    "world builder, keyboard mode: previous palette object"},
    {'F',        Held,    C::LightTurnLeft,            "spot light: direction x - 0.1 a frame (without Y, H)"},
    {'G',        Held,    C::CameraSink,               "free-look camera: down; top view: along the screen's vertical"},
    {'H',        Held,    C::LightDown,                "spot light: y - 10 a frame (without Y)"},
    {'I',        Held,    C::CameraForward,            "free-look camera: forward"},
    {'I',        Pressed, C::BuilderRotationDirection, "world builder: turn the other way"},
    {'J',        Held,    C::CameraLeft,               "free-look and top-view camera: left"},
    {'J',        Held,    C::LightBack,                "spot light: z - 10 a frame"},
    {'K',        Held,    C::CameraBack,               "free-look camera: back"},
    {'L',        Held,    C::CameraRight,              "free-look and top-view camera: right"},
    {'L',        Pressed, C::LevelSelection,           "level play: the level selection"},
    {'O',        Pressed, C::BuilderRotate,            "world builder: turn the picked object by 15 degrees"},
    {'Q',        Pressed, C::BuilderNextObject,        "world builder, keyboard mode: next palette object"},
    {'R',        Held,    C::LightTurnRight,           "spot light: direction x + 0.1 a frame (without Y, H)"},
    {'T',        Held,    C::CameraRise,               "free-look camera: up; top view: against the screen's vertical"},
    {'U',        Held,    C::LightForward,             "spot light: z + 10 a frame"},
    {'U',        Pressed, C::BuilderParent,            "world builder, parenting: the picked object becomes a child of the candidate"},
    {'V',        Pressed, C::SandboxRestart,           "physics sandbox: start the scene over"},
    {'Y',        Held,    C::LightUp,                  "spot light: y + 10 a frame"},
    {'Y',        Pressed, C::BuilderParenting,         "world builder: parenting mode on (the picked object is the parent) / off"},
    {'Z',        Pressed, C::BuilderHold,              "world builder: hold the cursor object where it is"},
    {VK_ADD,     Held,    C::RenderShadowMap,          "render mode 6: shadow map (before the number keys)"},
    {VK_F1,      Pressed, C::CameraFollow,             "camera: follow the character"},
    {VK_F2,      Pressed, C::CameraFreeLook,           "camera: free look"},
    {VK_F3,      Pressed, C::CameraSideView,           "camera: side view"},
    {VK_F4,      Pressed, C::CameraTopView,            "camera: top view"},
    {VK_F5,      Pressed, C::WorldBuilder,             "level play: the world builder"},
    {VK_F6,      Pressed, C::BuilderSave,              "world builder: save the level (asks first)"},
    {VK_F7,      Pressed, C::EndLevel,                 "level play: end the level (the next one, or the end of the game)"},
    {VK_F8,      Pressed, C::BuilderLeave,             "world builder: back to the level"},
    {VK_F11,     Pressed, C::RestartLevel,             "level play: start the level again"},
};
// clang-format on

bool KeyOn(const DebugKey& binding)
{
    // The left button has a virtual-key code like the keys, but its state is read from mouseState,
    // so it is branched off before the keyboard is asked. A row with any other code goes to the
    // keyboard.
    if (binding.key == VK_LBUTTON)
        return binding.test == Pressed ? mouseState.left.Pressed() : mouseState.left.Held();
    // Whatever is not Pressed counts as Held, so a third KeyTest value would silently be read as
    // Held unless both returns are changed.
    return binding.test == Pressed ? keyBoard.Pressed(binding.key) : keyBoard.Held(binding.key);
}

class KeyBindings final : public IDebugControls
{
  public:
    // A control is on as soon as one of its rows is on, so giving it a second key takes just
    // another row. A control without a row is off. Controls can share a key: with J held,
    // CameraLeft and LightBack are both on, and the asking code has to decide which one applies.
    bool On(DebugControl control) const override
    {
        for (const DebugKey& binding : kDebugKeys)
            if (binding.control == control && KeyOn(binding)) return true;
        return false;
    }
    // Passes on the mouse position as mouseState has it, without scaling or clamping; both
    // arguments are overwritten.
    void Cursor(float& x, float& y) const override
    {
        x = mouseState.x;
        y = mouseState.y;
    }
};
} // namespace

// The span covers the static array itself, not a copy, so it stays valid for the whole run and its
// length follows the table.
std::span<const DebugKey> DebugKeys()
{
    return kDebugKeys;
}

std::vector<int> KeysBoundTwice()
{
    std::vector<int> keys;
    // Starts at 1 because row 0 has no predecessor. The check against keys.back() keeps a key with
    // three rows from being listed twice: the second row adds it, the third finds it already at
    // the end.
    for (size_t i = 1; i < std::size(kDebugKeys); ++i)
        if (kDebugKeys[i].key == kDebugKeys[i - 1].key && (keys.empty() || keys.back() != kDebugKeys[i].key))
            keys.push_back(kDebugKeys[i].key);
    return keys;
}

const IDebugControls& DebugKeyBindings()
{
    // Built on the first call and kept until the program exits, so the pointer that start-up
    // passes to SetDebugControls does not dangle.
    static const KeyBindings bindings;
    return bindings;
}
