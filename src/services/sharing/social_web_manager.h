// Sharing a new record on the player's VK wall, and the buttons that open the game's community and store pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/disposable.h"
#include "engine/base/enum.h"
#include "engine/scene/component.h"

namespace Mitosa::Platform {

/// Sharing belongs to the browser build: here the component switches itself off as soon as it is made, so
/// nothing is ever captured, uploaded or posted, and the two entry points that the main menu calls after a battle
/// change nothing but the record of what was asked.
class SocialWebManager : public Component {
public:
    /// What the menu asked for in this engine's life, for a developer monitor and the tests.
    struct Calls {
        std::vector<int> NewRecords;
        int Finishes = 0;
    };

    /// Asks for a picture of a new record; nothing below 5000 or without a sharing platform.
    static void NewRecord(int score);
    /// Shares the last picture when it beats the best shared in this run.
    static void Finish();
    static bool IsReady();
    static bool IsSocial();
    static const Calls& Made();

    /// The browser page's bridge, which this platform does not have.
    static bool IsVK() { return false; }
    static std::string GetVKInfo() { return {}; }
    static std::string GetVKWallUploadUrl() { return {}; }
    static std::string GetVKRef() { return {}; }
    static void PostVKWall(const std::string& /*photo*/, const std::string& /*server*/, const std::string& /*hash*/,
                           const std::string& /*message*/, std::int32_t /*playerId*/) {}

    std::int32_t Width = 900;
    std::int32_t Height = 600;

protected:
    void Awake() override;

    REFLECT_CLASS(SocialWebManager, (Component), (Width, Height), (), ())
};

enum class SocialLinkType : std::int32_t { Vkontakte = 0, Facebook = 1, Google = 2, Apple = 3, Amazon = 4 };
REFLECT_ENUM(SocialLinkType, Vkontakte, Facebook, Google, Apple, Amazon)

/// A button that opens one community or store page. Google shows on Android only, Apple on iPhone only, Amazon
/// never; VK and Facebook keep the visibility the template gives them.
class SocialLinkButton : public Component {
public:
    using Type = SocialLinkType;

    void OnClick();
    Type LinkType() const { return _type; }

    /// The page of a type; throws `out_of_range` for a number outside the enumeration.
    static std::string UrlOf(Type type);

protected:
    void Start() override;
    void OnDestroy() override { _click.Dispose(); }

private:
    Type _type = Type::Vkontakte;
    DisposableHandle _click;

    REFLECT_CLASS(SocialLinkButton, (Component), (_type), (), ())
};

}  // namespace Mitosa::Platform
