/*
 * Turns coins collected in quick succession into a rating, bonus coins and on-screen ribbons.
 * AddComboCoin counts the combo, picks the rating and restarts the timer; Update notices when the
 * timer has run out, moves the pending bonus into a payout queue and hands that out to the first
 * player. The Flag methods only set a flag and a shared display timer, which Update counts down
 * before ShowRibbons draws from the result. The ribbons are file-level objects, so they are hidden
 * explicitly on pause and on Free.
 */
#include "gameplay/ComboManager.h"

#include "core/Globals.h"
#include "core/StateDump.h"
#include "gameplay/CharacterGroup.h"
#include "gameplay/PlayerInput.h"
#include "gameplay/Timer.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "ui/HudPicture.h"
#include "ui/UIDisplay.h"

#include <algorithm>

namespace
{
// Shared by every level of the run; ratings in the order NotBad .. Awesome.
HudPicture ratingRibbons[4] = {
    {"Combo", "Combo\\Combo_NotBad.png"},
    {"Combo", "Combo\\Combo_Good.png"},
    {"Combo", "Combo\\Combo_Excellent.png"},
    {"Combo", "Combo\\Combo_Awesome.png"},
};
HudPicture floatRibbon("Combo", "Combo\\Combo_Float.png");
HudPicture throwRibbon("Combo", "Combo\\Combo_Throw.png");

constexpr int FrameWidth = 256, FrameHeight = 128; // one frame of a ribbon's sheet
// Fractions of the screen.
constexpr float RibbonX = 0.9f, RatingY = 0.5f, BonusY = 0.6f;
constexpr float RibbonWidth = 0.15f, RibbonHeight = 0.1f;
// Eight frames take a ribbon from nothing to full size, whatever the frame time.
constexpr float GrowthStep = 0.125f; // of the full size, per frame

void MakeRibbon(HudPicture& ribbon, float y)
{
    UIDisplay* widget = ribbon.Create(D3DXVECTOR3(RibbonX * screenWidth, y * screenHeight, 1.0f));
    widget->effects.SetFrameSize(FrameWidth, FrameHeight);
    widget->quad->SetFrame(0, 0, FrameWidth, FrameHeight); // a level left mid-animation starts over
}

// A bonus ribbon springs in frame by frame while flagged and folds back out after.
void AnimateBonus(HudPicture& ribbon, bool flagged)
{
    UIDisplay* widget = ribbon.Get();
    if (!widget) return;
    if (flagged)
        widget->effects.NextFrame();
    else
        widget->effects.PrevFrame();
    // Once the flag is cleared the ribbon stays visible until its animation has stepped back to
    // column 0, so the folding out can be seen.
    const bool shown = flagged || widget->quad->frameColumn > 0;
    if (shown)
        ribbon.Show(RibbonX * screenWidth, BonusY * screenHeight, RibbonWidth * screenWidth,
                    RibbonHeight * screenHeight);
    else
        ribbon.Hide();
}

// Counts a timer down by the frame time; true while it still runs.
bool CountDown(double& seconds)
{
    if (seconds <= 0.0) return false;
    // Clamped so that it ends at exactly 0: with 0.01 s left and a frame of 0.016 s, this call
    // already returns false.
    seconds = std::max(0.0, seconds - frameTime);
    return seconds > 0.0;
}
} // namespace

const PropertyTable<ComboManager>& ComboManager::Properties()
{
    using CM = ComboManager;
    static const PropertyTable<ComboManager> table{
        "ComboManager",
        {
            prop::Float("Bonus", "time", &CM::bonusTime),
            prop::Int("NotBad", "min", &CM::notBadMin).WhenNotDefault(NeverReached),
            prop::Int("NotBad", "bonus", &CM::notBadBonus),
            prop::Int("Good", "min", &CM::goodMin).WhenNotDefault(NeverReached),
            prop::Int("Good", "bonus", &CM::goodBonus),
            prop::Int("Excellent", "min", &CM::excellentMin).WhenNotDefault(NeverReached),
            prop::Int("Excellent", "bonus", &CM::excellentBonus),
            prop::Int("Awesome", "min", &CM::awesomeMin).WhenNotDefault(NeverReached),
            prop::Int("Awesome", "bonus", &CM::awesomeBonus),
        }};
    return table;
}

void ComboManager::Deserialize(const tinyxml2::XMLElement* first)
{
    Properties().Read(*this, first);
}

void ComboManager::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void ComboManager::Initialize()
{
    timer = Sibling<Timer>();
    // The list is needed only here; the component keeps just its first entry, or null when the
    // object has no players.
    const std::vector<PlayerInput*> players = OnChildren<PlayerInput>(owner);
    firstPlayer = players.empty() ? nullptr : players.front();
    for (HudPicture& ribbon : ratingRibbons)
        MakeRibbon(ribbon, RatingY);
    MakeRibbon(floatRibbon, BonusY);
    MakeRibbon(throwRibbon, BonusY);
}

void ComboManager::AddComboCoin()
{
    comboCount += 1;
    // The best row reached sets the rating and its bonus; below every row both stay as they were.
    const struct
    {
        int min, bonus, rating;
    } rows[] = {
        {awesomeMin, awesomeBonus, Awesome},
        {excellentMin, excellentBonus, Excellent},
        {goodMin, goodBonus, Good},
        {notBadMin, notBadBonus, NotBad},
    };
    // Rows run from best to worst, so the first one within reach wins. With minimums of 15, 10, 6
    // and 3, a combo of 7 passes over the first two and takes Good. A row left at NeverReached is
    // skipped.
    for (const auto& row : rows)
    {
        if (row.min > comboCount) continue;
        rating = row.rating;
        pendingBonus = row.bonus;
        break;
    }
    // Each coin restarts the window, so bonusTime runs from the latest coin and not from the
    // first.
    if (timer) timer->Restart();
}

// Float and throw share specialTimer, so flagging either one also prolongs the other if it is
// still showing.
void ComboManager::FlagFloatBonus()
{
    floatBonusShown = true;
    specialTimer = bonusTime;
}

void ComboManager::FlagThrowBonus()
{
    throwBonusShown = true;
    specialTimer = bonusTime;
}

void ComboManager::Update()
{
    // 1. A combo ends once its window has passed without a coin. Only a running timer counts:
    // a stopped one (between combos) would end an empty combo every frame.
    if (timer && timer->running && timer->elapsed >= bonusTime)
    {
        // Added, not assigned, so a combo that ends during an earlier payout loses nothing: 4
        // coins left plus a bonus of 10 makes 14 frames of payout.
        payoutFrames += pendingBonus;
        ratingTimer = RatingShowTime;
        comboCount = pendingBonus = 0;
        // Kept apart from rating, so coins of the next combo cannot change the ribbon while it is
        // on screen.
        shownRating = rating;
        // Stopping the timer keeps the test above from passing again on the next frame.
        timer->Stop();
    }

    // 2. One bonus coin a frame.
    if (payoutFrames > 0 && firstPlayer)
    {
        firstPlayer->coins += 1;
        payoutFrames -= 1;
    }

    // 3. The ribbons' display timers.
    if (!CountDown(specialTimer)) floatBonusShown = throwBonusShown = false;
    // Runs after the first step, so a combo that ended this frame starts to show its ribbon in the
    // same frame.
    ratingShown = CountDown(ratingTimer);

    // 4.
    ShowRibbons();
}

void ComboManager::ShowRibbons()
{
    AnimateBonus(floatRibbon, floatBonusShown);
    // Both bonus ribbons occupy the same spot, so float takes precedence and the throw ribbon
    // folds back while both are flagged.
    AnimateBonus(throwRibbon, throwBonusShown && !floatBonusShown);

    // The clamp holds the size between nothing and full. Three frames in, it is 0.375, which on a
    // screen 1280 wide gives a ribbon 72 pixels across.
    ratingGrowth = std::clamp(ratingGrowth + (ratingShown ? GrowthStep : -GrowthStep), 0.0f, 1.0f);
    for (int i = 0; i < 4; ++i)
    {
        HudPicture& ribbon = ratingRibbons[i];
        // Ratings count from 1 and the array from 0: Good is 2 and uses index 1, while NoRating
        // matches no ribbon.
        if (i + 1 == shownRating && ratingGrowth > 0.0f)
            ribbon.Show(RibbonX * screenWidth, RatingY * screenHeight,
                        ratingGrowth * RibbonWidth * screenWidth, ratingGrowth * RibbonHeight * screenHeight);
        else
            ribbon.Hide();
    }
}

void ComboManager::HideRibbons()
{
    for (HudPicture& ribbon : ratingRibbons)
        ribbon.Hide();
    floatRibbon.Hide();
    throwRibbon.Hide();
}

void ComboManager::PausedUpdate()
{
    // The timers, the payout and the growth are left untouched, so the next Update carries on from
    // where the pause began.
    HideRibbons();
}

void ComboManager::Free()
{
    HideRibbons();
}

void ComboManager::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("=============================", true);
    Properties().Print(*this, printer);
    printer.AddInfoInt("Combo : ", comboCount, true);
    printer.AddInfoInt("Rating : ", rating, true);
}

Component* ComboManager::Clone(GameObject* newOwner)
{
    (void)newOwner;
    ComboManager* copy = ComponentFactory::Instance()->CreateByType<ComboManager>();
    if (!copy) return nullptr;
    copy->active = active;
    // Copies the configured times, minimums and bonuses but no combo in progress; the timer and
    // first player are for the copy's own Initialize to find.
    Properties().Copy(*this, *copy);
    return copy;
}

void ComboManager::DumpFields(JsonWriter& json) const
{
    json.BeginObject("ComboManager");
    json.Field("comboCount", static_cast<int>(comboCount));
    json.Field("rating", static_cast<int>(rating));
    json.Field("shownRating", static_cast<int>(shownRating));
    json.Field("pendingBonus", static_cast<int>(pendingBonus));
    json.Field("payoutFrames", static_cast<int>(payoutFrames));
    json.Field("timer", timer ? timer->elapsed : 0.0);
    json.Field("timerRunning", timer && timer->running);
    json.Field("ratingShown", ratingShown);
    json.Field("floatBonusShown", floatBonusShown);
    json.Field("throwBonusShown", throwBonusShown);
    json.EndObject();
}
