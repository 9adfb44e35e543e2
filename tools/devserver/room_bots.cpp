// The room's bots: who they are, and how they choose where to go each time they think.
#include <algorithm>
#include <array>
#include <random>

#include "devserver/room.h"

namespace Mitosa::DevServer {
namespace {

using namespace Rules;

// The array's size follows from the list, so a name can be added or dropped without touching the
// modulo in `AddBot`.
constexpr std::array kBotNames{"Dot",   "Blip", "Nib",  "Moss", "Pip",   "Fizz",
                               "Spore", "Wisp", "Murk", "Glim", "Drift", "Speck"};
constexpr int kPlayerSkins = 18;
constexpr int kMaterials = 3;
/// How far a big bot keeps from a virus's edge.
constexpr float kVirusClearance = 4.0f;

}  // namespace

void Room::AddBot() {
    Participant bot;
    bot.Card.Id = _nextPlayerId();
    // The index is the number of players already in the room, wrapped round the twelve names: with
    // 13 present, 13 % 12 = 1 gives "Blip". Names can repeat; the id is what tells players apart.
    bot.Card.Name = kBotNames[_players.size() % kBotNames.size()];
    std::uniform_int_distribution<int> skin(0, kPlayerSkins - 1);
    std::uniform_int_distribution<int> material(0, kMaterials - 1);
    std::uniform_int_distribution<int> channel(60, 255);
    bot.Card.Skin = skin(_random);
    bot.Card.Material = material(_random);
    bot.Card.Color = {static_cast<std::uint8_t>(channel(_random)), static_cast<std::uint8_t>(channel(_random)),
                      static_cast<std::uint8_t>(channel(_random)), 255};
    bot.Card.Level = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 30)(_random));
    // The check also keeps the modulo from dividing by zero. With 3 teams and 7 players present
    // the bot gets team 7 % 3 = 1.
    if (_settings.Teams > 0) bot.Card.Team = static_cast<std::uint8_t>(_players.size() % _settings.Teams);
    bot.Speed = 1.0f;
    // `bot` is moved from here, so `EnterPlay` must get the stored participant and not the local
    // one.
    Participant& added = _players.emplace(bot.Card.Id, std::move(bot)).first->second;
    EnterPlay(added);
}

void Room::AddGiant() {
    Participant giant;
    giant.Card.Id = _nextPlayerId();
    giant.Card.Name = "Giant";
    giant.Card.Color = {255, 107, 107, 255};
    giant.Card.Level = 99;
    // `EatViruses` passes over an owner that is `Still`, so the giant never bursts.
    giant.Still = true;
    giant.Speed = 1.0f;
    Participant& added = _players.emplace(giant.Card.Id, std::move(giant)).first->second;
    EnterPlay(added);
}

void Room::Think(Participant& bot, float dt) {
    // Between decisions the bot keeps its last `Target`; only the countdown runs.
    if ((bot.ThinkIn -= dt) > 0.0f) return;
    bot.ThinkIn = kBotThinkSeconds;
    std::vector<Cell*> own = CellsOf(bot.Card.Id);
    // Without cells `max_element` would give the end iterator, which must not be dereferenced.
    if (own.empty()) return;
    const Cell& biggest = **std::ranges::max_element(own, {}, &Cell::Mass);

    const Cell* threat = nullptr;
    const Cell* prey = nullptr;
    float threatDistance = kBotSight;
    float preyDistance = kBotSight;
    for (const Cell& other : _cells) {
        if (other.OwnerId == bot.Card.Id || SameTeam(other.OwnerId, bot.Card.Id)) continue;
        // Measured to the other cell's edge, so it is negative once the bot's centre lies inside
        // that cell.
        const float distance = Length(other.Position - biggest.Position) - Radius(other.Mass);
        // For a bot whose biggest cell is 100, cells from 125 up are threats and cells up to 80
        // are prey; those between are ignored. Both distances start at `kBotSight`, so nothing at
        // or past it is chosen.
        if (other.Mass >= biggest.Mass * kEatRatio && distance < threatDistance) {
            threat = &other;
            threatDistance = distance;
        } else if (biggest.Mass >= other.Mass * kEatRatio && distance < preyDistance) {
            prey = &other;
            preyDistance = distance;
        }
    }
    if (threat) {
        // The direction runs from the threat to the bot, which puts the target on the far side.
        // Flight comes before viruses, prey and food.
        bot.Target = biggest.Position + Direction(threat->Position, biggest.Position) * kBotSight;
        return;
    }
    // A cell big enough to burst on a virus steers clear of one close by, and of the food beside one.
    const bool wary = biggest.Mass >= kVirusMass * kEatRatio;
    // At mass 125, the least that is wary, this is about 6.3 + 5.6 + 4 = 15.9 units between
    // centres.
    const float keepAway = Radius(biggest.Mass) + Radius(kVirusMass) + kVirusClearance;
    const auto nearVirus = [&](Vector2 position) {
        return wary && std::ranges::any_of(
                           _viruses, [&](const Virus& virus) { return Length(position - virus.Position) < keepAway; });
    };
    if (nearVirus(biggest.Position)) {
        for (const Virus& virus : _viruses) {
            if (Length(biggest.Position - virus.Position) < keepAway) {
                // The bot backs off from the first virus in the list that is too close, which need
                // not be the nearest.
                bot.Target = biggest.Position + Direction(virus.Position, biggest.Position) * kBotSight;
                return;
            }
        }
    }
    if (prey) {
        bot.Target = prey->Position;
        // The factor 2 means that half of the biggest cell could still eat the prey: 100 against
        // 40 passes, as 50 is 1.25 times 40.
        const bool worthSplitting = biggest.Mass >= prey->Mass * kEatRatio * 2.0f && own.size() < 4 &&
                                    preyDistance < Radius(biggest.Mass) * 3.0f;
        if (worthSplitting && std::uniform_real_distribution<float>(0.0f, 1.0f)(_random) < 0.3f) {
            Split(bot.Card.Id, prey->Position);
        }
        return;
    }
    const Food* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const Food& food : _food) {
        const float distance = Length(food.Position - biggest.Position);
        // The cheap distance test comes first, so the viruses are searched only for food that
        // would be the new nearest.
        if (nearest && distance >= nearestDistance) continue;
        if (nearVirus(food.Position)) continue;
        if (!nearest || distance < nearestDistance) {
            nearest = &food;
            nearestDistance = distance;
        }
    }
    // With no food left, or all of it beside viruses, the bot wanders to a random point.
    bot.Target = nearest ? nearest->Position : RandomPoint(0.0f);
}

}  // namespace Mitosa::DevServer
