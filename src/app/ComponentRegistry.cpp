/*
 * Fills two factories with the types they can make by name: components for the game's objects,
 * widgets for the UI. Each row ties a class, given as the template argument, to the string it is
 * asked for by. The functions keep no state of their own; what they add lives in the factory
 * singletons. Both run in one start-up stage, ahead of the stage that may switch to a level, and
 * the factories are destroyed at the very end of shutdown.
 */
#include "app/ComponentRegistry.h"

#include "gameplay/AbleToPickUp.h"
#include "gameplay/CamZoomTrigger.h"
#include "gameplay/CameraMovement.h"
#include "gameplay/CharacterArrowIndicator.h"
#include "gameplay/CharacterSwitch.h"
#include "gameplay/CheckPoints.h"
#include "gameplay/CheckpointLantern.h"
#include "gameplay/CheckpointMovement.h"
#include "gameplay/ChildOffSetSpawnLocation.h"
#include "gameplay/ChildSwitchEffects.h"
#include "gameplay/CoinUI.h"
#include "gameplay/ComboManager.h"
#include "gameplay/ControlManager.h"
#include "gameplay/DeathBoundary.h"
#include "gameplay/Dialog.h"
#include "gameplay/Door.h"
#include "gameplay/DoubleJump.h"
#include "gameplay/DroppingPlatform.h"
#include "gameplay/Dwarf.h"
#include "gameplay/EnemyCharging.h"
#include "gameplay/EnemyPatrol.h"
#include "gameplay/EnemyRespawnCharacters.h"
#include "gameplay/EnemySquirrel.h"
#include "gameplay/EnemyTurret.h"
#include "gameplay/EnemyTurretArrow.h"
#include "gameplay/Floating.h"
#include "gameplay/Health.h"
#include "gameplay/Jump.h"
#include "gameplay/MainMenu.h"
#include "gameplay/MovingPlatform.h"
#include "gameplay/ParentSpawnLocation.h"
#include "gameplay/Pickable.h"
#include "gameplay/PlatformPhysics.h"
#include "gameplay/PlayerAI.h"
#include "gameplay/PlayerDamageEffects.h"
#include "gameplay/PlayerIdentifier.h"
#include "gameplay/PlayerInput.h"
#include "gameplay/Pushable.h"
#include "gameplay/RespawnCharacters.h"
#include "gameplay/RespawnChildren.h"
#include "gameplay/RidazCombo.h"
#include "gameplay/RotatingPlatform.h"
#include "gameplay/Run.h"
#include "gameplay/SlipperyFloor.h"
#include "gameplay/Snowfall.h"
#include "gameplay/SpawnLocation.h"
#include "gameplay/Switch.h"
#include "gameplay/Throw.h"
#include "gameplay/TileDamage.h"
#include "gameplay/Timer.h"
#include "gameplay/UnlockableDoor.h"
#include "gameplay/VanishingPlatform.h"
#include "gameplay/XB360Input.h"
#include "gameplay/ZarudCombo.h"
#include "graphics/Animated3DSprite.h"
#include "graphics/Animation.h"
#include "graphics/CameraBase.h"
#include "graphics/DirectLight.h"
#include "graphics/PointLight.h"
#include "graphics/Renderable.h"
#include "graphics/SpotLight.h"
#include "input/MouseIcon.h"
#include "objects/ObjectFactory.h"
#include "objects/Transform.h"
#include "physics/AABB.h"
#include "physics/BoundingSphere.h"
#include "physics/CollisionTest.h"
#include "physics/MergedAABB.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"
#include "ui/UIButton.h"
#include "ui/UIComponentFactory.h"
#include "ui/UIDisplay.h"

// The order is the game's registration order; each type takes its place here when its class
// exists. ParticleEmitter is deliberately absent: it never comes from a level file.
void RegisterComponents()
{
    // The reference binds to the singleton, so the rows register into the same factory that others
    // get from Instance(), and nothing has to be returned. The stage table destroys that factory
    // in its first row's down, which is the last step of shutdown.
    ComponentFactory& factory = *ComponentFactory::Instance();
    // To add a component, include its header above and add a row with its class and its name. The
    // compiler checks the class but not the string: a misspelled name still builds, and the type
    // is then registered under the wrong name.
    factory.Register<Transform>("Transform");
    // Renaming a class does not change its string. Level files ask by the string, so it has to
    // stay as it is while a file still uses it, even if it then differs from the class.
    factory.Register<Renderable>("Renderable");
    factory.Register<Switch>("Switch");
    factory.Register<AABB>("AABB");
    factory.Register<OBB>("OBB");
    factory.Register<BoundingSphere>("BoundingSphere");
    factory.Register<RigidBody>("RigidBody");
    factory.Register<SpotLight>("SpotLight");
    factory.Register<DirectLight>("DirectLight");
    factory.Register<PointLight>("PointLight");
    factory.Register<PlayerInput>("PlayerInput");
    factory.Register<PlayerAI>("PlayerAI");
    factory.Register<CameraBase>("CameraBase");
    factory.Register<TileDamage>("TileDamage");
    factory.Register<CheckpointMovement>("CheckpointMovement");
    factory.Register<MouseIcon>("MouseIcon");
    factory.Register<Health>("Health");
    factory.Register<EnemyCharging>("EnemyCharging");
    factory.Register<EnemyPatrol>("EnemyPatrol");
    factory.Register<Animation>("Animation");
    factory.Register<DroppingPlatform>("DroppingPlatform");
    factory.Register<Pickable>("Pickable");
    factory.Register<MovingPlatform>("MovingPlatform");
    factory.Register<Door>("Door");
    factory.Register<PlatformPhysics>("PlatformPhysics");
    factory.Register<Jump>("Jump");
    factory.Register<PlayerIdentifier>("PlayerIdentifier");
    factory.Register<Run>("Run");
    factory.Register<CameraMovement>("CameraMovement");
    factory.Register<CharacterSwitch>("CharacterSwitch");
    factory.Register<ControlManager>("ControlManager");
    // Written with a capital P, unlike CheckpointMovement and CheckpointLantern; the string
    // follows the class name letter for letter.
    factory.Register<CheckPoints>("CheckPoints");
    factory.Register<SpawnLocation>("SpawnLocation");
    factory.Register<DeathBoundary>("DeathBoundary");
    factory.Register<MainMenu>("MainMenu");
    factory.Register<XB360Input>("XB360Input");
    factory.Register<RotatingPlatform>("RotatingPlatform");
    factory.Register<DoubleJump>("DoubleJump");
    factory.Register<Floating>("Floating");
    factory.Register<VanishingPlatform>("VanishingPlatform");
    factory.Register<Dwarf>("Dwarf");
    factory.Register<Dialog>("Dialog");
    factory.Register<UnlockableDoor>("UnlockableDoor");
    factory.Register<Throw>("Throw");
    factory.Register<AbleToPickUp>("AbleToPickUp");
    factory.Register<EnemySquirrel>("EnemySquirrel");
    factory.Register<CoinUI>("CoinUI");
    factory.Register<RespawnChildren>("RespawnChildren");
    factory.Register<Pushable>("Pushable");
    factory.Register<ParentSpawnLocation>("ParentSpawnLocation");
    // The capital S in OffSet belongs to the name, in the class and in the string alike.
    factory.Register<ChildOffSetSpawnLocation>("ChildOffSetSpawnLocation");
    factory.Register<SlipperyFloor>("SlipperyFloor");
    factory.Register<Snowfall>("Snowfall");
    factory.Register<ChildSwitchEffects>("ChildSwitchEffects");
    factory.Register<CamZoomTrigger>("CamZoomTrigger");
    // Separate from EnemyRespawnCharacters further down: each has its own class and its own name,
    // so neither row stands in for the other.
    factory.Register<RespawnCharacters>("RespawnCharacters");
    factory.Register<PlayerDamageEffects>("PlayerDamageEffects");
    factory.Register<EnemyTurret>("EnemyTurret");
    factory.Register<EnemyTurretArrow>("EnemyTurretArrow");
    factory.Register<CollisionTest>("CollisionTest");
    factory.Register<MergedAABB>("MergedAABB");
    factory.Register<ComboManager>("ComboManager");
    factory.Register<RidazCombo>("RidazCombo");
    factory.Register<ZarudCombo>("ZarudCombo");
    factory.Register<CharacterArrowIndicator>("CharacterArrowIndicator");
    factory.Register<Timer>("Timer");
    factory.Register<Animated3DSprite>("Animated3DSprite");
    factory.Register<EnemyRespawnCharacters>("EnemyRespawnCharacters");
    // Ours: the lit glass of a checkpoint's lantern.
    factory.Register<CheckpointLantern>("CheckpointLantern");
}

// Uses a factory of its own, so widget names are kept apart from component names and a widget has
// to be asked for here, not from the component factory. The stage that calls this makes no widgets
// itself; the level selection's widgets are created in the stage right after it.
void RegisterUIComponents()
{
    UIComponentFactory* factory = UIComponentFactory::Instance();
    factory->Register<UIDisplay>("UIDisplay");
    factory->Register<UIButton>("UIButton");
}
