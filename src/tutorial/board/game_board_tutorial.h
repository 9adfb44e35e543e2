// The tutorial's own board, apart from the server's: its cell views by id, their contacts and the scenes' switches.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "model/battle/cell.h"
#include "model/battle/mitosa_actor.h"
#include "tutorial/board/tutorial_contacts.h"

namespace Mitosa {
class Camera;
}
namespace Mitosa::Model {
class PlayerSkinData;
class MassSkinData;
}  // namespace Mitosa::Model
namespace Mitosa::Battle {
class MassController;
class PlayerController;
class VirusController;
}  // namespace Mitosa::Battle

namespace Mitosa::Tutorial {

/// Held by a scene that the tutorial runs in; nothing in the game makes one. Each frame it counts down the
/// views' invincibility and runs the contact test, in which the only thing eaten is ejected mass that meets a
/// virus. Its factories make nothing yet: the scenes that need cells find none, and their steps that would act on
/// them do nothing. Of its events only `TutorialStopHandler` is raised.
class GameBoardTutorial : public Component {
public:
    /// Contact data of one registered view.
    struct PhysicsData {
        std::int32_t ObjectId = 0;
        /// Seconds; counted down every frame, below zero too.
        float InvincibleTime = 0.0f;
    };

    /// The sorting order that lifts a control, the finger or the Play button above the fade panel.
    static constexpr int TopSortingOrder = 250;
    static constexpr int DefSortingOrder = 0;
    /// The render layer that the overlay camera draws.
    static constexpr std::string_view OverlayLayerName = "TutorialOverlay";

    /// The board made last in the running engine, or null.
    static GameBoardTutorial* Instance();
    /// The next object id of the running engine: 1 first.
    static std::int32_t GetNextId();

    int OverlayLayerId() const { return _overlayLayerId; }
    const std::shared_ptr<Model::MitosaActor>& Me() const { return _selfActor; }

    /// The factories. None makes anything yet; `MakeMass` and `MakeVirus` use up an object id.
    std::shared_ptr<Model::MitosaActor> MakeMe(int mass, Vector2 position);
    std::shared_ptr<Model::MitosaActor> MakeActor(int mass, Vector2 position, const Model::PlayerSkinData* skin);
    Battle::PlayerController* MakeCell(int mass, Vector2 position, Vector2 inertia, const Model::PlayerSkinData* skin);
    Battle::MassController* MakeMass(int mass, Vector2 position, Vector2 inertia, const Model::MassSkinData* skin);
    Battle::VirusController* MakeVirus(int mass, Vector2 position, Vector2 inertia);
    void MakeFood(Vector2 position);
    void DestroyActor(const std::shared_ptr<Model::MitosaActor>& actor);

    /// Registers a view under its object id for the contact test. Throws `std::invalid_argument` for an id that is
    /// registered already, with its contact data too.
    void AddPhysics(Model::ICell& cell);
    /// Forgets the view and its contact data.
    void ClearPhysics(const Model::ICell& cell);
    /// Destroys every registered view at once and forgets the actors. The contact data stays, so a view of an id
    /// seen before cannot be registered again.
    void ClearScene();
    /// Stops hearing pellets being eaten.
    void Free();
    /// Ends the tutorial board for good: clears it, switches it and its overlay camera off, then raises
    /// `TutorialStopHandler`.
    void StopTutorial();

    /// The mass shot from each of the actor's cells towards the point; none yet.
    std::vector<Battle::MassController*> ShootMass(const std::shared_ptr<Model::MitosaActor>& actor,
                                                   Vector2 worldPoint);
    std::vector<Battle::MassController*> ShootMass(Vector2 worldPoint);
    void OnShoot(Vector2 worldPoint);
    /// A double tap: shoots only while `EnableTouchManagerDoubleClick` is set.
    void OnDoubleTapShoot(Vector2 worldPoint);
    void Split(Vector2 worldPoint);
    void Split(const std::shared_ptr<Model::MitosaActor>& actor, Vector2 worldPoint);
    void OnSplit(Vector2 worldPoint);

    /// The registered views by id.
    const std::map<std::int32_t, Handle<Model::ICell>>& GetCells() const { return _cells; }
    /// Every cell of the board's actors; none yet, as the factories make no cells.
    std::vector<Model::ICell*> GetAllCells() const;
    /// A cell eating a pellet, and the camera following the player's actor: neither has anything to act on yet.
    void DoNomNom(Model::ICell& cell, Component& food);
    void HandleCamera();
    const PhysicsData* FindPhysics(std::int32_t objectId) const;

    Event<> JoystickMoveHandler;
    Event<> TutorialStopHandler;
    Event<Battle::VirusController&, Battle::VirusController&> VirusSplitHandler;
    Event<Battle::PlayerController&, Battle::VirusController&> PlayerVirusCollisionHandler;
    Event<Battle::PlayerController&> EatMassHandler;
    /// The eater, then the eaten.
    Event<Battle::PlayerController&, Battle::PlayerController&> EatPlayerHandler;

    /// Whether the camera follows the player's actor.
    bool EnableHandleCameraByActor = true;
    /// Whether a double tap shoots mass.
    bool EnableTouchManagerDoubleClick = true;
    /// Whether the player's actor may move.
    bool EnableMoving = true;
    /// Whether a player cell above `kVirusBlowMass` bursts a virus.
    bool EnableVirusBlow = true;

    REFLECT_CLASS(GameBoardTutorial, (Component), (), (), (_cameraOverlay))

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnEatObject(Model::ICell& cell, Component& food);
    void RunContacts();
    void Resolve(std::size_t a, std::size_t b, const ContactDecision& decision);

    Handle<Camera> _cameraOverlay;
    int _overlayLayerId = -1;
    std::shared_ptr<Model::MitosaActor> _selfActor;
    std::map<std::int32_t, std::shared_ptr<Model::MitosaActor>> _actorCache;
    std::map<std::int32_t, Handle<Model::ICell>> _cells;
    std::map<std::int32_t, PhysicsData> _physics;
    DisposableHandle _eatObject;

    // Scratch space of the contact test, kept between frames so that a steady frame allocates nothing.
    std::vector<Handle<Model::ICell>> _collisionTmp;
    std::vector<ContactBody> _bodies;
    std::vector<bool> _ignored;
};

}  // namespace Mitosa::Tutorial
