/*
 * Keeps one marker for each friend who is online in the room and on the player's team, and moves
 * it along the canvas border every frame. Events from the room and the friends list add and remove
 * markers between activation and deactivation. OnUpdate then takes each friend's centre from the
 * world to the screen and into the canvas's local space, and hides the marker if that point is in
 * view. Otherwise it cuts the line from the canvas centre with the border and shifts the result
 * out of the occupied corners.
 */
#include "screens/battle/ui_battle_markers.h"

#include <array>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "foundation/util/vector_extensions.h"

namespace Mitosa::UI {

namespace {

// Mostly compared with squared lengths, where it stands for a length of 1e-5.
constexpr float kEpsilon = 1e-10f;

bool IsZero(Vector2 point) {
    return SqrMagnitude(point) < kEpsilon;
}

}  // namespace

// The sides run anticlockwise, each starting where the previous one in that direction ends. Size
// 800 × 600 gives a right side from (400, -300) to (400, 300).
std::array<UIBattleMarkersController::Segment, 4> UIBattleMarkersController::Borders(Vector2 size) {
    const float w = size.x / 2;
    const float h = size.y / 2;
    std::array<Segment, 4> borders;
    borders[TOP] = {{w, h}, {-w, h}};
    borders[RIGHT] = {{w, -h}, {w, h}};
    borders[BOTTOM] = {{-w, -h}, {w, -h}};
    borders[LEFT] = {{-w, h}, {-w, -h}};
    return borders;
}

void UIBattleMarkersController::OnAfterActivate() {
    const Handle<SceneObject>& canvas = Model->Canvas.Value();
    _canvasRoot = canvas ? Handle<RectTransform>(canvas->GetComponent<RectTransform>()) : Handle<RectTransform>();
    _borders = Borders(_canvasRoot ? _canvasRoot->Size() : Vector2(0.0f));

    _room->Players.ObserveAdd()
        .Subscribe([this](const auto& added) { CheckAndAddMarker(added.Key); })
        .AddTo(DeactivateDisposables);
    _friends->Friends.ObserveAdd()
        .Subscribe([this](const auto& added) { CheckAndAddMarker(added.Key); })
        .AddTo(DeactivateDisposables);
    _friends->Friends.ObserveRemove()
        .Subscribe([this](const auto& removed) { PlayerRemoved(removed.Key); })
        .AddTo(DeactivateDisposables);
    _room->Players.ObserveRemove()
        .Subscribe([this](const auto& removed) { PlayerRemoved(removed.Key); })
        .AddTo(DeactivateDisposables);

    std::vector<std::int32_t> friends;
    // The ids are copied first, so that whatever reacts to a new marker cannot disturb the walk
    // over `Friends`. Walking the friends is enough, since nobody else can have a marker.
    for (const auto& [id, entry] : _friends->Friends) friends.push_back(id);
    for (const std::int32_t id : friends) CheckAndAddMarker(id);
}

void UIBattleMarkersController::OnAfterDeactivate() {
    // The next activation builds the markers anew from the friends. Any left over would be kept by
    // the duplicate check, even for players who have gone meanwhile.
    Model->Markers.Clear();
}

void UIBattleMarkersController::CheckAndAddMarker(std::int32_t checkId) {
    for (const auto& element : Model->Markers.Elements()) {
        if (static_cast<const MarkerData&>(*element).ID == checkId) return;
    }
    // Entering the room and becoming a friend can happen in either order: the first event fails
    // this test and the second passes it.
    if (!_friends->IsFriend(checkId) || !_room->IsOnline(checkId) || !_room->TeamMate(checkId)) return;
    const std::shared_ptr<MarkerData> marker = Model->Markers.Add();
    marker->ID = checkId;
    marker->Position.SetValue(MarkerData::kOffScreen);
}

void UIBattleMarkersController::PlayerRemoved(std::int32_t removedId) {
    for (int i = Model->Markers.Count() - 1; i >= 0; --i) {
        if (Model->Markers[i]->ID == removedId) {
            Model->Markers.RemoveAt(i);
            // CheckAndAddMarker allows one marker per id, so the search can end here.
            return;
        }
    }
}

void UIBattleMarkersController::OnUpdate() {
    // By index and looked up again each time: a binding that reacts may change the list.
    for (int i = 0; i < Model->Markers.Count(); ++i) {
        if (const std::shared_ptr<MarkerData> marker = Model->Markers[i]) UpdateMarker(*marker);
    }
}

void UIBattleMarkersController::UpdateMarker(MarkerData& marker) {
    const Vector3 centre = _room->PlayerCenter(marker.ID);
    // A centre at the origin is read as having no cell on the board, and the marker stays hidden.
    bool visible = !_room->IsVisible(marker.ID) && SqrMagnitude(Vector2(centre)) >= kEpsilon;
    std::optional<Vector2> point;
    if (visible) {
        const Camera* battle = _cameras->BattleCamera ? _cameras->BattleCamera->GetComponent<Camera>() : nullptr;
        if (battle) point = ConvertScreenToRect(battle->WorldToScreen(centre));
        // A point in the view, or one that cannot be placed, needs no marker.
        visible = point && !_canvasRoot->GetRect().Contains(*point);
    }
    marker.IsVisible.SetValue(visible);
    if (!visible) return;
    const Vector2 position = KeepClearOfTheCorners(FindBorderIntersect(_borders, *point), _canvasRoot->Size());
    marker.Position.SetValue(position);
    // The angle comes from the final position, after the shift out of the corners, so the arrow
    // lies on the line from the centre through the marker itself.
    marker.Rotation.SetValue(RotationZ(-Tools::Vector2Extension::AngleBetween(position, Vector2(1.0f, 0.0f))));
}

std::optional<Vector2> UIBattleMarkersController::ConvertScreenToRect(Vector2 screenPoint) const {
    if (!_canvasRoot) return std::nullopt;
    const Camera* ui = _cameras->UICamera ? _cameras->UICamera->GetComponent<Camera>() : nullptr;
    Vector2 local(0.0f);
    if (!ScreenPointToLocal(*_canvasRoot, screenPoint, ui, local)) return std::nullopt;
    return local;
}

Vector2 UIBattleMarkersController::LineIntersectionPoint(Vector2 playerPoint, Vector2 borderStart, Vector2 borderEnd) {
    // The line through the origin is t * p; the border's is s + u * d. They meet where t * p - u * d = s.
    const Vector2 direction = borderEnd - borderStart;
    // Taking the cross product of both sides with d removes u and leaves t = (s × d) / (p × d).
    // For p (800, 300) and the right side of an 800 × 600 canvas, t is 240000 / 480000 = 0.5,
    // which gives (400, 150).
    const float denominator = playerPoint.x * direction.y - playerPoint.y * direction.x;
    if (std::abs(denominator) < kEpsilon) return Vector2(0.0f);
    const float t = (borderStart.x * direction.y - borderStart.y * direction.x) / denominator;
    return playerPoint * t;
}

Vector2 UIBattleMarkersController::FindBorderIntersect(const std::array<Segment, 4>& borders, Vector2 point) {
    // A point with x of exactly 0 picks the left side, which is parallel to its line and yields no
    // crossing, so the horizontal side decides. The same holds for y the other way round.
    const Segment& vertical = point.x > 0 ? borders[RIGHT] : borders[LEFT];
    const Segment& horizontal = point.y > 0 ? borders[TOP] : borders[BOTTOM];
    const Vector2 across = LineIntersectionPoint(point, vertical.first, vertical.second);
    const Vector2 up = LineIntersectionPoint(point, horizontal.first, horizontal.second);
    const bool hasAcross = !IsZero(across);
    const bool hasUp = !IsZero(up);
    // The nearer crossing is the one on the rectangle; the farther lies on a side's extension. For
    // (800, 300) on 800 × 600 they are (400, 150) and (800, 300), so the first wins.
    if (hasAcross && hasUp) return SqrMagnitude(across) <= SqrMagnitude(up) ? across : up;
    if (hasAcross) return across;
    if (hasUp) return up;
    return Vector2(0.0f);
}

Vector2 UIBattleMarkersController::KeepClearOfTheCorners(Vector2 position, Vector2 size) {
    struct Corner {
        /// The corner's side across (-1 left, 1 right, 0 either) and up (-1 bottom, 1 top).
        Vector2 Side;
        Vector2 Extent;
    };
    // Two entries cover three corners: a side of 0 takes whichever bottom corner is on the point's
    // half. They are checked in turn, the second seeing the position as the first left it.
    static constexpr std::array<Corner, 2> kCorners{Corner{{0.0f, -1.0f}, kControlsCorner},
                                                    Corner{{1.0f, 1.0f}, kLeaderboardCorner}};
    if (size.x <= 2 * kControlsCorner.x || size.y <= kControlsCorner.y) return position;
    const Vector2 half = size * 0.5f;
    for (const Corner& corner : kCorners) {
        const float across = corner.Side.x != 0.0f ? corner.Side.x : (position.x < 0.0f ? -1.0f : 1.0f);
        const float fromSide = half.x - across * position.x;
        const float fromEdge = half.y - corner.Side.y * position.y;
        // A point exactly on a corner's edge counts as clear, so one that has just been moved
        // there is not moved again by the same rule.
        if (fromSide >= corner.Extent.x || fromEdge >= corner.Extent.y) continue;
        // Along the side when it has room between its corners, else along the top or bottom.
        const float taken = across < 0.0f ? kControlsCorner.y : kControlsCorner.y + kLeaderboardCorner.y;
        // The corners take 180 units of the left side and 180 + 290 = 470 of the right. On 1920 ×
        // 1080, (960, -500) is 0 from the side and 40 from the bottom, so it slides up to (960,
        // -360).
        if (fromSide <= fromEdge && size.y > taken) {
            position.y = corner.Side.y * (half.y - corner.Extent.y);
        } else {
            // On the same area, (900, 540) is 60 from the side and 0 from the top, so it slides
            // left to (680, 540), just beside the leaderboard.
            position.x = across * (half.x - corner.Extent.x);
        }
    }
    return position;
}

}  // namespace Mitosa::UI
