// The whole client played by a seeded monkey against the local server behind a bad line. The server's board moves
// only as the test steps it, on the client's virtual clock, so that an hour of play takes minutes. The monkey
// clicks, drags, types, scrolls, touches and plays a gamepad, partly on the widgets it can see and partly
// anywhere, while the line mutates what the server sends and goes down, and the server moves the player between
// rooms, and the chat garbles what it says. After each burst it finds its way back to the menu through the buttons a
// player would press and proves that Play still leads into a battle.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/world.h"
#include "play_fixture.h"
#include "support/chaos_proxy.h"
#include "support/heap_usage.h"

namespace Mitosa::App::Testing {

class MonkeyFixture : public PlayFixture {
protected:
    /// Each frame is as long as a frame may be: the engine runs at most five physics steps in one.
    static constexpr double kStep = kLongestFrame;

    /// A widget the monkey can aim at: where it is on the screen, and what it is called.
    struct Target {
        Vector2 Low{0.0f, 0.0f};
        Vector2 High{0.0f, 0.0f};
        std::string Name;
        std::string Path;
        Vector2 Centre() const { return (Low + High) * 0.5f; }
    };

    /// What one run found, for the test to check and to print.
    struct Sample {
        double Minute = 0.0;
        std::size_t HeapBytes = 0;
        std::size_t Objects = 0;
    };

    ~MonkeyFixture() override {
        _engine.reset();
        _server.reset();
        _proxy.reset();
    }

    /// Starts the server behind the bad line and the client, and plays until the menu is open in a room.
    void StartUp(std::uint32_t seed) {
        // A monkey on a mangled line makes the client log what it drops; only a crash, a report of the sanitizers
        // or a failed check counts.
        ::Mitosa::Testing::AllowLog("");
        _random.seed(seed);
        _proxy = std::make_unique<::Mitosa::Testing::ChaosProxy>(0, seed);
        // With the test's log shown, the server's log tells what the client asked for.
        StartServer({.Seed = seed,
                     .ListedGamePort = _proxy->Port(),
                     .LogRequests = std::getenv("MITOSA_TEST_LOG") != nullptr,
                     .SteppedByHand = true});
        _proxy->SetTargetPort(_server->GamePort());
        Launch(false, _server->ServerListUrl());
        ASSERT_TRUE(StepUntil([&] { return AtMenu(); }, 120.0)) << "never got into a room with the menu open";
    }

    /// One frame of the client and the same time on the server's board.
    void Step() {
        _server->Advance(kStep);
        _engine->Step(kStep);
    }

    double Now() const { return FrameTime::Current().Time; }

    /// Steps until `done` holds, for at most `seconds` of the game's time and a minute of the machine's.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        const double until = Now() + seconds;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (Now() < until && std::chrono::steady_clock::now() < deadline) {
            Step();
            if (done()) return true;
        }
        return false;
    }

    /// In a room, on the menu, its button bar open and Play there to press.
    bool AtMenu() {
        if (!Room().IsConnected() || !States().CurrentState().Is<MainMenuState>() || !States().CurrentState().IsReady)
            return false;
        if (Screens().GetController<UI::UIMainMenuButtonsController>()->State() != UI::UIStateEnum::Opened)
            return false;
        return PlayButton().has_value();
    }

    bool InBattle() { return States().CurrentState().Is<BattleState>() && OwnCells() > 0; }

    /// Every widget that takes input now: active, interactable and on a canvas that is on, with its box on the
    /// screen.
    std::vector<Target> Targets() {
        std::vector<Target> found;
        World::Current().ForEachObject([&](SceneObject& object) {
            if (!object.ActiveInHierarchy()) return;
            if (const Selectable* selectable = object.GetComponent<Selectable>()) {
                if (std::optional<Target> target = TargetOf(*selectable)) found.push_back(std::move(*target));
            }
        });
        return found;
    }

    /// Where `selectable` is on the screen, if it takes input there now.
    static std::optional<Target> TargetOf(const Selectable& selectable) {
        const SceneObject& object = selectable.Owner();
        if (!object.ActiveInHierarchy() || !selectable.IsInteractable()) return std::nullopt;
        const RectTransform* rect = RectTransform::Of(object);
        if (!rect) return std::nullopt;
        const Canvas* canvas = nullptr;
        for (const SceneObject* at = &object; at && !canvas; at = at->Parent()) canvas = at->GetComponent<Canvas>();
        if (!canvas || !canvas->IsActiveAndEnabled()) return std::nullopt;
        const Camera* camera = canvas->RootCanvas().EventCamera();
        const auto corners = rect->WorldCorners();
        Target target{.Name = object.Name(), .Path = object.Path()};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Vector2 point = camera ? camera->WorldToScreen(corners[i]) : Vector2(corners[i].x, corners[i].y);
            target.Low = i == 0 ? point : glm::min(target.Low, point);
            target.High = i == 0 ? point : glm::max(target.High, point);
        }
        const Vector2 screen(static_cast<float>(Screen::Current().Width()),
                             static_cast<float>(Screen::Current().Height()));
        if (target.High.x < 0.0f || target.High.y < 0.0f || target.Low.x > screen.x || target.Low.y > screen.y)
            return std::nullopt;
        return target;
    }

    /// The menu bar's Play button, if it is there to press.
    std::optional<Target> PlayButton() {
        if (!_play) {
            // The screens are made once at the launch: the button is found once, open or not.
            World::Current().ForEachObject([&](SceneObject& object) {
                if (_play || object.Name() != "Play" || object.Path().find("MainMenuButtons") == std::string::npos)
                    return;
                _play = object.GetComponent<Selectable>();
            });
        }
        return _play ? TargetOf(*_play) : std::nullopt;
    }

    /// A press and a release at `at`, a frame apart, as a quick player's click.
    void Click(Vector2 at) {
        Input().MouseMoved(at + Vector2(1.0f, 0.0f));
        Input().MouseMoved(at);
        Input().MouseButtonDown(MouseButton::Left);
        Step();
        Input().MouseButtonUp(MouseButton::Left);
        Step();
    }

    /// Back to the menu as a player finds the way: closing, going back, leaving the battle and confirming, and
    /// waiting while the client connects again. Fails after `seconds` of the game's time. With `_rescueAfter`
    /// above 0, a way back that has been lost that long has the line dropped once, which makes the client log in
    /// afresh; each such rescue is counted and told.
    bool FindTheWayBack(double seconds = 180.0) {
        // The names of the buttons that lead back, the likeliest first.
        static constexpr std::array<std::string_view, 9> kWayBack{"Ok",   "Yes",  "Leave", "Exit",  "Close",
                                                                  "Back", "Done", "Menu",  "Cancel"};
        const double until = Now() + seconds;
        const double rescueAt = _rescueAfter > 0.0 ? Now() + _rescueAfter : until;
        bool rescued = false;
        int attempt = 0;
        while (Now() < until) {
            if (AtMenu()) return true;
            if (!rescued && Now() >= rescueAt) {
                rescued = true;
                ++_rescues;
                _lost.push_back(Describe());
                Note("dropped the line, lost");
                _proxy->DropAll();
            }
            if (!States().CurrentState().IsReady) {
                // The game is on its way somewhere: a press now would only turn it round.
                Step();
                continue;
            }
            const std::vector<Target> targets = Targets();
            std::vector<const Target*> ways;
            for (const std::string_view name : kWayBack) {
                for (const Target& target : targets) {
                    if (target.Name == name) ways.push_back(&target);
                }
            }
            if (!ways.empty()) {
                // Mostly the likeliest; now and then another, so that no pair of buttons sends the monkey round.
                const std::size_t pick =
                    attempt++ % 4 == 3 ? std::uniform_int_distribution<std::size_t>(0, ways.size() - 1)(_random) : 0;
                Note("pressed " + ways[pick]->Path);
                Click(ways[pick]->Centre());
            } else {
                Note("pressed Escape in " + std::string(States().CurrentState().StateType.FullName));
                Input().KeyDown(Key::Escape);
                Step();
                Input().KeyUp(Key::Escape);
            }
            // A screen takes a moment to open or close; the connection takes longer.
            StepUntil([&] { return AtMenu(); }, 0.5);
        }
        return AtMenu();
    }

    /// Presses Play on the menu and waits until the player's cells are on the board.
    bool PlayLeadsIntoABattle() {
        for (int attempt = 0; attempt < 5; ++attempt) {
            const std::optional<Target> play = PlayButton();
            if (!play) return false;
            Click(play->Centre());
            if (StepUntil([&] { return InBattle(); }, 10.0)) return true;
            if (attempt == 2 && _rescueAfter > 0.0) {
                // Play has led nowhere three times: the client is out of step with the server.
                ++_rescues;
                _lost.push_back("Play led nowhere; " + Describe());
                Note("dropped the line, Play led nowhere");
                _proxy->DropAll();
            }
            if (!FindTheWayBack(_rescueAfter > 0.0 ? 180.0 : 60.0)) return false;
        }
        return false;
    }

    /// Keeps the last steps of the way back, for a failure to tell.
    void Note(std::string step) {
        _journal.push_back(std::to_string(Now()) + " s: " + std::move(step));
        if (_journal.size() > 12) _journal.pop_front();
    }

    /// Where the client is and how it got there, for a failure to tell.
    std::string Describe() {
        std::string text = "state " + std::string(States().CurrentState().StateType.FullName) +
                           (States().CurrentState().IsReady ? " (ready)" : " (switching)") +
                           (Room().IsConnected() ? ", in a room" : ", not in a room") + ", own cells " +
                           std::to_string(OwnCells()) + ", player " + std::to_string(Room().PlayerId.Value()) +
                           (Room().IsPlaying() ? " in play" : " not in play") +
                           (Room().IsOnline(Room().PlayerId.Value()) ? " and listed" : "") + " among " +
                           std::to_string(Room().Players.Count()) + "; widgets:";
        for (const Target& target : Targets()) text += " " + target.Path;
        if (const std::optional<Target> play = PlayButton()) {
            // A press on Play reaches what is topmost there, if the pointers are on at all.
            const SceneObject* top = EventSystem::Current().RaycastTop(play->Centre());
            text += "; on Play's centre: " + (top ? top->Path() : std::string("nothing"));
        }
        if (!EventSystem::Current().Enabled()) text += "; the pointers are off";
        text += "; the last steps back:";
        for (const std::string& step : _journal) text += "\n  " + step;
        return text;
    }

    Sample TakeSample() {
        std::size_t objects = 0;
        World::Current().ForEachObject([&](SceneObject&) { ++objects; });
        return {
            .Minute = Now() / 60.0, .HeapBytes = ::Mitosa::Testing::HeapBytesInUse().value_or(0), .Objects = objects};
    }

    /// Plays the monkey for `seconds` of the game's time. On the seed's schedule the line goes down once, the server
    /// moves the player to another room once, and for a stretch the line mutates a share of the server's frames and
    /// the chat garbles a share of its messages.
    void Burst(double seconds) {
        std::uniform_real_distribution<double> within(0.0, seconds);
        std::bernoulli_distribution often(0.6);
        const double start = Now();
        double dropAt = often(_random) ? start + within(_random) : -1.0;
        double switchAt = often(_random) ? start + within(_random) : -1.0;
        double mangleFrom = -1.0;
        double mangleTo = -1.0;
        double rate = 0.0;
        if (often(_random)) {
            mangleFrom = start + within(_random);
            mangleTo = mangleFrom + within(_random) * 0.5;
            rate = std::uniform_real_distribution<double>(0.005, 0.2)(_random);
        }
        std::vector<Target> targets = Targets();
        double targetsAt = Now();
        bool chatMangled = false;
        while (Now() < start + seconds) {
            if (dropAt >= 0.0 && Now() >= dropAt) {
                _proxy->DropAll();
                _drops++;
                dropAt = -1.0;
            }
            if (switchAt >= 0.0 && Now() >= switchAt) {
                _server->SwitchRooms();
                _switches++;
                switchAt = -1.0;
            }
            const bool mangling = Now() >= mangleFrom && Now() < mangleTo;
            _proxy->SetMutationRate(mangling ? rate : 0.0);
            if (mangling != chatMangled) {
                // The chat garbles its messages over the same stretch, at the same rate.
                _server->SetChatMutationRate(mangling ? rate : 0.0);
                chatMangled = mangling;
            }
            // The widgets move as screens open and close; a fresh look now and then is enough.
            if (Now() - targetsAt > 1.0) {
                targets = Targets();
                targetsAt = Now();
            }
            Fidget(targets);
            Step();
        }
        _proxy->SetMutationRate(0.0);
        _server->SetChatMutationRate(0.0);
        LetGo();
    }

    /// This frame's input: nothing most of the time, else one thing a restless player does.
    void Fidget(const std::vector<Target>& targets) {
        InputDevices& input = Input();
        const auto below = [&](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(_random); };
        const auto unit = [&] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(_random); };
        const Vector2 screen(static_cast<float>(Screen::Current().Width()),
                             static_cast<float>(Screen::Current().Height()));
        // A point on a widget more often than not, else anywhere, a little off the screen included.
        const auto aim = [&]() -> Vector2 {
            if (!targets.empty() && below(10) < 6) {
                const Target& target = targets[static_cast<std::size_t>(below(static_cast<int>(targets.size())))];
                return target.Low + (target.High - target.Low) * Vector2(unit(), unit());
            }
            return Vector2(unit() * 1.1f - 0.05f, unit() * 1.1f - 0.05f) * screen;
        };
        // What was started in earlier frames goes on first: a held button is let go, a drag moves on.
        if (_dragFrames > 0) {
            _dragAt += Vector2(unit() - 0.5f, unit() - 0.5f) * 80.0f;
            if (_dragTouch)
                input.TouchMoved(0, _dragAt);
            else
                input.MouseMoved(_dragAt);
            if (--_dragFrames == 0) {
                if (_dragTouch)
                    input.TouchUp(0, _dragAt);
                else
                    input.MouseButtonUp(MouseButton::Left);
            }
            return;
        }
        if (_heldKey) {
            input.KeyUp(*_heldKey);
            _heldKey.reset();
        }
        if (_mouseHeld) {
            input.MouseButtonUp(MouseButton::Left);
            _mouseHeld = false;
        }
        if (below(3) != 0) return;
        switch (below(12)) {
            case 0:
            case 1:
            case 2: {
                // A click: pressed now, let go in the next frame.
                const Vector2 at = aim();
                input.MouseMoved(at + Vector2(1.0f, 0.0f));
                input.MouseMoved(at);
                input.MouseButtonDown(below(6) == 0 ? MouseButton::Right : MouseButton::Left);
                if (below(4) == 0) input.MouseButtonUp(MouseButton::Right);
                _mouseHeld = true;
                break;
            }
            case 3:
                _dragAt = aim();
                _dragTouch = below(2) == 0;
                _dragFrames = 2 + below(12);
                if (_dragTouch) {
                    input.TouchDown(0, _dragAt);
                } else {
                    input.MouseMoved(_dragAt);
                    input.MouseButtonDown(MouseButton::Left);
                }
                break;
            case 4:
                input.MouseMoved(aim());
                break;
            case 5:
                input.MouseWheel({unit() * 6.0f - 3.0f, unit() * 6.0f - 3.0f});
                break;
            case 6: {
                // A tap with a second finger now and then, as on a phone.
                const Vector2 at = aim();
                const std::int64_t finger = 1 + below(3);
                input.TouchDown(finger, at);
                input.TouchUp(finger, at);
                break;
            }
            case 7: {
                const auto key = static_cast<Key>(below(static_cast<int>(Key::Count)));
                const bool control = below(5) == 0;
                if (control) input.KeyDown(Key::LeftCtrl);
                input.KeyDown(key, below(4) == 0);
                if (control) input.KeyUp(Key::LeftCtrl);
                _heldKey = key;
                break;
            }
            case 8:
                input.TextInput(kTexts[static_cast<std::size_t>(below(static_cast<int>(kTexts.size())))]);
                break;
            case 9:
                // Split and feed, where they are bound, and the ones of the text fields.
                for (const Key key : {Key::Space, Key::W, Key::Enter, Key::Backspace, Key::Tab}) {
                    if (below(3) == 0) {
                        input.KeyDown(key);
                        input.KeyUp(key);
                    }
                }
                break;
            case 10:
                Pad(below, unit);
                break;
            default:
                input.MouseMoved(Vector2(unit(), unit()) * screen);
                break;
        }
    }

    /// A gamepad that is plugged in, pressed, pushed and pulled out.
    void Pad(const std::function<int(int)>& below, const std::function<float()>& unit) {
        InputDevices& input = Input();
        if (!_padIn) {
            input.GamepadAdded(kPad, "Monkey pad");
            _padIn = true;
            return;
        }
        switch (below(4)) {
            case 0: {
                const auto button = static_cast<GamepadButton>(below(static_cast<int>(GamepadButton::Count)));
                input.GamepadButtonDown(kPad, button);
                input.GamepadButtonUp(kPad, button);
                break;
            }
            case 1:
            case 2:
                input.GamepadAxisMoved(kPad, static_cast<GamepadAxis>(below(static_cast<int>(GamepadAxis::Count))),
                                       unit() * 2.0f - 1.0f);
                break;
            default:
                input.GamepadRemoved(kPad);
                _padIn = false;
                break;
        }
    }

    /// Lets go of everything before the way back, as a player who puts the controls down.
    void LetGo() {
        InputDevices& input = Input();
        if (_dragFrames > 0 && _dragTouch) input.TouchUp(0, _dragAt);
        _dragFrames = 0;
        _heldKey.reset();
        _mouseHeld = false;
        input.ReleaseAll();
        if (_padIn) input.GamepadRemoved(kPad);
        _padIn = false;
        Step();
    }

    /// What the monkey types: words, markup, very long text, scripts, emoji, control characters and broken UTF-8.
    static inline const std::array<std::string, 10> kTexts{"a",
                                                           "Hello",
                                                           "<b>bold</b><color=#ff0000>red",
                                                           "<size=999999>",
                                                           std::string(300, 'W'),
                                                           "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
                                                           "\xF0\x9F\x98\x80\xF0\x9F\x8E\x89",
                                                           "\t\r\n\x01\x7F",
                                                           "\xC3\x28\xFF\xFE\xE2\x82",
                                                           "{\"json\":[1,2,3]}"};
    static constexpr int kPad = 7;

    int _dragFrames = 0;
    bool _dragTouch = false;
    Vector2 _dragAt{0.0f, 0.0f};
    std::optional<Key> _heldKey;
    bool _mouseHeld = false;
    bool _padIn = false;
    int _drops = 0;
    int _switches = 0;

    /// Plays bursts for `minutes` of the game's time, finding the way back and proving Play after each, and samples
    /// the heap and the scene once a minute of the game's time after the first `warmUpMinutes`.
    void Play(double minutes, double warmUpMinutes) {
        ASSERT_TRUE(PlayLeadsIntoABattle()) << "Play led nowhere at the start";
        const double end = Now() + minutes * 60.0;
        const double warmUpEnd = Now() + warmUpMinutes * 60.0;
        double nextSample = warmUpEnd;
        int burst = 0;
        while (Now() < end) {
            // Half the bursts start in the battle, half on the menu.
            if (std::bernoulli_distribution(0.5)(_random)) {
                ASSERT_TRUE(FindTheWayBack()) << "no way back to the menu before burst " << burst << "; " << Describe();
            }
            Burst(std::uniform_real_distribution<double>(10.0, 40.0)(_random));
            ASSERT_TRUE(FindTheWayBack()) << "no way back to the menu after burst " << burst << " at " << Now() / 60.0
                                          << " minutes; " << Describe();
            ASSERT_TRUE(PlayLeadsIntoABattle()) << "Play led nowhere after burst " << burst << "; " << Describe();
            ++burst;
            if (Now() >= nextSample) {
                _samples.push_back(TakeSample());
                nextSample = Now() + 60.0;
            }
        }
        std::cout << "[ monkey ] " << burst << " bursts over " << minutes << " minutes, " << _drops << " drops, "
                  << _switches << " room switches, " << _proxy->FramesMutated() << " frames mutated, " << _rescues
                  << " times lost until the line was dropped\n";
        for (const std::string& lost : _lost) std::cout << "[ monkey ] lost: " << lost << "\n";
        for (const Sample& sample : _samples) {
            std::cout << "[ monkey ] minute " << sample.Minute << ": heap " << sample.HeapBytes << " bytes, "
                      << sample.Objects << " objects\n";
        }
    }

    /// After the warm-up the heap and the scene stay within a small bound of where they started.
    void ExpectNoGrowth(std::size_t heapBound, std::size_t objectBound) {
        if (_samples.size() < 2) return;
        const Sample& first = _samples.front();
        for (const Sample& sample : _samples) {
            if (::Mitosa::Testing::HeapBytesInUse()) {
                EXPECT_LE(sample.HeapBytes, first.HeapBytes + heapBound) << "the heap grew by minute " << sample.Minute;
            }
            EXPECT_LE(sample.Objects, first.Objects + objectBound) << "the scene grew by minute " << sample.Minute;
        }
    }

    std::vector<Sample> _samples;
    std::deque<std::string> _journal;
    double _rescueAfter = 0.0;
    int _rescues = 0;
    std::vector<std::string> _lost;
    Handle<Selectable> _play;

    std::unique_ptr<::Mitosa::Testing::ChaosProxy> _proxy;
    std::mt19937 _random;
};

}  // namespace Mitosa::App::Testing
