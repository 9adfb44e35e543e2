/*
 * Drives ParticleSystem through the fixture's virtual clock and checks its life cycle, its limits,
 * its drawn vertices and the ways its settings are loaded. A test usually takes a quiet system
 * from MakeSystem, changes the few fields it is about, starts it with Play or Emit, and steps
 * frames of 0.02 s. Results are read back as particles, as the shared ParticleSystems count of
 * awake systems, or as the draw list, for which a camera is placed first. The last test needs no
 * engine and calls the text parsers directly.
 */
#include "engine/render/particles/particle_system.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "../render_fixture.h"
#include "engine/base/random.h"
#include "engine/base/services.h"
#include "engine/render/particles/particle_systems.h"
#include "engine/render/particles/particle_values.h"
#include "engine/render/render_types.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_loader.h"
#include "support/allocations.h"

namespace Mitosa {
namespace {

// Has to equal the step that Frame passes to the engine, as expected positions and ages are worked
// out from it.
constexpr double kStep = 0.02;

class ParticleSystemTest : public Testing::RenderTest {
protected:
    // The random service is shared, so it is seeded for each test to make the values drawn between
    // a minimum and a maximum repeat.
    ParticleSystemTest() { Services::Get<Random>().Seed(7); }

    /// A stopped system that lives long and does not move, so that only what a test sets changes.
    ParticleSystem& MakeSystem(Vector3 at = {0, 0, 0}) {
        auto& system = Place(at, "Sparks").AddComponent<ParticleSystem>();
        system.PlayOnAwake = false;
        // The object is already in the world when the component is added, so clearing the flag may
        // come too late to hold back the first play. Stop ends it either way.
        system.Stop();
        system.StartSpeedMin = system.StartSpeedMax = 0;
        system.StartLifetimeMin = system.StartLifetimeMax = 10;
        return system;
    }

    std::vector<Particle> Read(const ParticleSystem& system) {
        // GetParticles fills no more than the span it is given, so the vector is sized to the live
        // count first.
        std::vector<Particle> particles(static_cast<std::size_t>(system.ParticleCount()));
        system.GetParticles(particles);
        return particles;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateForOneCycleThenLivesOutItsParticles) {
    ParticleSystem& system = MakeSystem();
    system.Looping = false;
    system.Duration = 1.0f;
    system.EmissionRate = 10.0f;
    system.StartLifetimeMin = system.StartLifetimeMax = 0.5f;
    system.Play();
    ASSERT_TRUE(system.IsPlaying());

    Frame(25);  // half a second: five born, none dead yet
    EXPECT_EQ(system.ParticleCount(), 5);
    // Fifty frames make 1.0 s, the whole duration. Particles born in the second half are younger
    // than their 0.5 s lifetime, so the system is still alive though it no longer plays.
    Frame(25);
    EXPECT_FALSE(system.IsPlaying()) << "a cycle that does not loop ends";
    EXPECT_TRUE(system.IsAlive());
    EXPECT_GT(system.ParticleCount(), 0);
    EXPECT_EQ(ParticleSystems::Current().AwakeCount(), 1u);

    // Another 0.6 s outlasts the 0.5 s lifetime of even the last one born.
    Frame(30);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_EQ(ParticleSystems::Current().AwakeCount(), 0u) << "a dead system leaves the frame loop";
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndStopHoldsTheLiving) {
    ParticleSystem& system = MakeSystem();
    system.EmissionRate = 0;
    system.Duration = 0.5f;
    // Each burst is a time in seconds within the cycle and a count. With lifetimes of 10 s nothing
    // dies here, so the total only grows: 3 after the first frame, 5 after 0.26 s, 8 after 0.52 s.
    system.Bursts = {{0.0f, 3}, {0.25f, 2}};
    system.Play();
    Frame();
    EXPECT_EQ(system.ParticleCount(), 3);
    Frame(12);  // 0.26 s
    EXPECT_EQ(system.ParticleCount(), 5);
    Frame(13);  // past 0.5 s: the next cycle's first burst
    EXPECT_EQ(system.ParticleCount(), 8);

    system.Stop();
    // These 25 frames last a full 0.5 s cycle, in which a playing system would have added five
    // more.
    Frame(25);
    EXPECT_EQ(system.ParticleCount(), 8) << "stopping ends emission, not the particles";
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_EQ(ParticleSystems::Current().AwakeCount(), 0u);
}

TEST_F(ParticleSystemTest, MaximumCapsEmissionBurstsAndWrites) {
    ParticleSystem& system = MakeSystem();
    system.MaxParticles = 4;
    // Emit returns how many were really born, not how many were asked for: 10 are cut to the 4
    // places, and the next call finds none free.
    EXPECT_EQ(system.Emit(10), 4);
    EXPECT_EQ(system.Emit(1), 0);
    system.Bursts = {{0.0f, 5}};
    // The system is still full, so the burst of 5 due at time 0 adds nothing.
    system.Play();
    Frame();
    EXPECT_EQ(system.ParticleCount(), 4);

    std::vector<Particle> many(9);
    // Nine are offered and the first limit still holds, so writing particles back cannot be used
    // to exceed MaxParticles.
    system.SetParticles(many);
    EXPECT_EQ(system.ParticleCount(), 4);
}

TEST_F(ParticleSystemTest, LiveParticlesCanBeReadSteeredAndWrittenBack) {
    ParticleSystem& system = MakeSystem({2, 1, 0});
    system.SimulationSpace = ParticleSpace::World;
    system.StartLifetimeMin = 1.0f;
    system.StartLifetimeMax = 2.0f;
    ASSERT_EQ(system.Emit(3), 3);
    EXPECT_TRUE(system.IsAlive()) << "emitting wakes a stopped system";

    std::array<Particle, 3> buffer;
    ASSERT_EQ(system.GetParticles(buffer), 3);
    for (const Particle& particle : buffer) {
        EXPECT_EQ(particle.Position, Vector3(2, 1, 0)) << "born on the object, in world space";
        EXPECT_GE(particle.StartLifetime, 1.0f);
        EXPECT_LE(particle.StartLifetime, 2.0f);
        EXPECT_EQ(particle.RemainingLifetime, particle.StartLifetime);
    }
    EXPECT_EQ(system.GetParticles(std::span(buffer).first(1)), 1) << "a short buffer takes what fits";

    // Each particle gets a different change, so one frame shows three effects: a position that is
    // kept, a velocity that is applied, and a life of 0.01 s that ends within the 0.02 s step.
    buffer[0].Position = {5, 5, 1};
    buffer[1].Velocity = {1, 0, 0};
    buffer[2].RemainingLifetime = 0.01f;
    system.SetParticles(buffer);
    Frame();

    // The survivors keep their order, which lets the indices 0 and 1 below stand for the same
    // particles as in `buffer`.
    const std::vector<Particle> after = Read(system);
    ASSERT_EQ(after.size(), 2u) << "a particle at the end of its life is gone";
    EXPECT_EQ(after[0].Position, Vector3(5, 5, 1));
    // At 1 unit per second for one step, x goes from 2 to 2.02.
    EXPECT_NEAR(after[1].Position.x, 2.0f + kStep, 1e-5);
    EXPECT_NEAR(after[0].RemainingLifetime, buffer[0].StartLifetime - kStep, 1e-5);
    EXPECT_NEAR(after[0].NormalizedAge(), kStep / buffer[0].StartLifetime, 1e-5);

    // Writing an empty span replaces all particles with none, which leaves the stopped system
    // dead.
    system.SetParticles({});
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingObjectAndLocalOnesFollow) {
    MakeCamera();
    for (const ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        ParticleSystem& system = MakeSystem({1, 0, 0});
        system.SimulationSpace = space;
        system.StartSizeMin = system.StartSizeMax = 0.5f;
        system.Emit(1);
        // The object moves after the birth at x = 1 and before the first frame, so the drawn place
        // tells whether the particle is bound to the world or to the object.
        system.Owner().SetLocalPosition({3, 0, 0});
        Frame();
        ASSERT_EQ(Drawn().Vertices.size(), 4u);
        // The first two vertices are the left and right ends of one side of the quad, so their
        // mean is its centre and their difference its width.
        const float centre = (Drawn().Vertices[0].Position.x + Drawn().Vertices[1].Position.x) / 2;
        EXPECT_NEAR(centre, space == ParticleSpace::World ? 1.0f : 3.0f, 1e-5) << static_cast<int>(space);
        EXPECT_NEAR(Drawn().Vertices[1].Position.x - Drawn().Vertices[0].Position.x, 0.5f, 1e-5);
        // The old system has to be gone before the next pass, which expects exactly one quad of
        // four vertices in the draw list.
        World::Current().Destroy(system.Owner());
        Frame();
    }
}

TEST_F(ParticleSystemTest, DrawsEveryParticleInOneBatchOverWhatIsBelowIt) {
    MakeCamera();
    auto& panel = Place({0, 0, 0}, "Panel").AddComponent<SpriteRenderer>();
    panel.SortingOrder = 5;
    ParticleSystem& system = MakeSystem({0, 0, 1});
    // The system goes into a layer of its own, so its place over the panel must come from the
    // layer, whatever order the panel has.
    system.SortingLayer = SortingLayers::Current().Add("Over");
    system.SetSprite("Pellet");
    // Both ends of the colour range are set alike, so the random choice between them cannot change
    // the tint.
    system.StartColor = system.StartColorMax = Color{1, 0, 0, 1};
    system.Emit(20);
    Frame();

    // The panel and the particles read the same atlas, so they can share a batch: one quad of 4
    // vertices, then 20 quads with 80.
    ASSERT_EQ(Drawn().Batches.size(), 1u);
    ASSERT_EQ(Drawn().Vertices.size(), 4u + 20 * 4);
    const Rect pellet = RenderWorld::Current().GetAtlas().Find("Pellet")->Uv;
    // Skips the panel's four vertices. The comparisons include the edges, since the corners of a
    // quad lie exactly on the sprite's rectangle.
    for (std::size_t i = 4; i < Drawn().Vertices.size(); ++i) {
        const Vector2 uv = Drawn().Vertices[i].Uv;
        EXPECT_TRUE(uv.x >= pellet.X && uv.x <= pellet.Max().x && uv.y >= pellet.Y && uv.y <= pellet.Max().y)
            << "particles come after the panel, in the higher layer, reading their sprite";
        EXPECT_EQ(Drawn().Vertices[i].Tint, (Color32{255, 0, 0, 255}));
    }
    EXPECT_TRUE(system.IsVisible());
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirCurvesOverALife) {
    MakeCamera();
    ParticleSystem& system = MakeSystem();
    system.StartLifetimeMin = system.StartLifetimeMax = 1.0f;
    // Curve times run from 0 at birth to 1 at death, not in seconds.
    system.SizeOverLifetime.AddKey({0.0f, {1.0f}});
    system.SizeOverLifetime.AddKey({1.0f, {0.0f}});
    system.ColorOverLifetime.AddKey({0.0f, {1, 1, 1, 1}});
    system.ColorOverLifetime.AddKey({1.0f, {1, 1, 1, 0}});
    system.Emit(1);
    Frame(25);  // half its life

    ASSERT_EQ(Drawn().Vertices.size(), 4u);
    // At half the life the size curve gives 0.5, and the alpha curve gives 0.5 * 255 = 127.5,
    // hence the tolerance of 1 around 128.
    EXPECT_NEAR(Drawn().Vertices[1].Position.x - Drawn().Vertices[0].Position.x, 0.5f, 1e-4);
    EXPECT_NEAR(Drawn().Vertices[0].Tint.A, 128, 1);
}

TEST_F(ParticleSystemTest, ASteadyFrameAllocatesNothing) {
    MakeCamera();
    ParticleSystem& system = MakeSystem();
    system.MaxParticles = 200;
    // At 500 a second and a life of 0.2 s about 100 are alive at once, well below the limit of
    // 200, so births and deaths go on in every frame.
    system.EmissionRate = 500;
    system.StartLifetimeMin = system.StartLifetimeMax = 0.2f;
    system.Play();
    // One second of warm-up lets the buffers reach their working size. The counter must be made
    // after it, or that growth would be counted.
    Frame(50);
    ASSERT_GT(system.ParticleCount(), 50);

    Testing::AllocationCounter counter;
    Frame(50);
    EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(ParticleSystemTest, PooledCopiesAndSwitchedOffSystemsComeBackEmpty) {
    ParticleSystem& system = MakeSystem();
    system.MaxParticles = 7;
    system.Emit(3);
    system.Play();

    // A clone takes over the settings but not the running state: the limit of 7 is copied, while
    // the three particles and the playing flag are not.
    SceneObject& copy = World::Current().Add(system.Owner().Clone());
    auto& cloned = *copy.GetComponent<ParticleSystem>();
    EXPECT_EQ(cloned.MaxParticles, 7);
    EXPECT_EQ(cloned.ParticleCount(), 0);
    EXPECT_FALSE(cloned.IsPlaying());

    // Switching the object off drops its particles at once, without a frame, and takes the system
    // off the awake list.
    system.Owner().SetActive(false);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(ParticleSystems::Current().AwakeCount(), 0u);
    system.Owner().SetActive(true);
    EXPECT_FALSE(system.IsAlive()) << "without play-on-awake it waits to be played";
}

TEST_F(ParticleSystemTest, TemplatesSetItsFields) {
    // The types are registered before Build, so that the loader can match the element's name to
    // the component.
    RegisterRenderTypes();
    TemplateResult result = TemplateLoader::Current().Build(R"(<Object name="Coins">
  <ParticleSystem Duration="2" Looping="false" MaxParticles="50" Shape="Circle" ShapeRadius="0.5"
                  SimulationSpace="World" SortingOrder="9" StartColor="#FFC83D" SpriteName="Pellet" EmissionRate="0"/>
</Object>)",
                                                            "Coins.xml");
    // The streamed message is evaluated only when the assertion fails, so the error is
    // dereferenced only if there is no root.
    ASSERT_TRUE(result.Root) << result.Error->ToString();
    SceneObject& root = World::Current().Add(std::move(result.Root));
    auto& system = *root.GetComponent<ParticleSystem>();
    EXPECT_EQ(system.MaxParticles, 50);
    EXPECT_EQ(system.Shape, ParticleShape::Circle);
    EXPECT_EQ(system.SimulationSpace, ParticleSpace::World);
    EXPECT_EQ(system.StartColor, Color::FromHex("#FFC83D"));
    ASSERT_NE(system.GetSprite(), nullptr);
    EXPECT_EQ(system.GetSprite()->Name, "Pellet");
    EXPECT_TRUE(system.IsPlaying()) << "it plays on waking by default";
    EXPECT_EQ(ParticleSystems::Current().AwakeCount(), 1u);

    // No frame runs between the emission and the reading, so the particles are still where they
    // were born. The root lies at the origin, which makes the length of the position the distance
    // from the circle's centre.
    system.Emit(30);
    for (const Particle& particle : Read(system)) EXPECT_LE(glm::length(Vector2(particle.Position)), 0.5f + 1e-5f);
}

TEST_F(ParticleSystemTest, TemplatesSetBurstsCurvesAndASortingLayerByName) {
    RegisterRenderTypes();
    MakeCamera();
    TemplateResult result = TemplateLoader::Current().Build(R"(<Object name="Coins">
  <ParticleSystem Looping="false" Duration="1" EmissionRate="0" StartSpeedMin="0" StartSpeedMax="0"
                  StartLifetimeMin="1" StartLifetimeMax="1" Bursts="0 4; 0.5 2" SizeOverLifetime="0 1; 1 0"
                  ColorOverLifetime="0 #FFFFFF; 1 #FFFFFF00" SortingLayerName="UI" SortingOrder="50"/>
</Object>)",
                                                            "Coins.xml");
    ASSERT_TRUE(result.Root) << result.Error->ToString();
    auto& system = *World::Current().Add(std::move(result.Root)).GetComponent<ParticleSystem>();
    EXPECT_EQ(system.SortingLayer, SortingLayers::Current().Find("UI")) << "over the canvases, which draw in UI";
    // 26 frames make 0.52 s, just past the burst at 0.5 s.
    Frame(26);  // past the second burst, and the first four half way through their lives
    EXPECT_EQ(system.ParticleCount(), 6);
    ASSERT_EQ(Drawn().Vertices.size(), 6u * 4);
    // After 0.52 s the size curve, falling from 1 to 0, gives 0.48, and the alpha is 0.48 * 255 =
    // 122.4. The tolerances also admit an age one step less: a size of 0.5 and an alpha of 128.
    EXPECT_NEAR(Drawn().Vertices[1].Position.x - Drawn().Vertices[0].Position.x, 0.48f, 0.021f);
    EXPECT_NEAR(Drawn().Vertices[0].Tint.A, 122, 6);
}

TEST(ParticleValues, ReadsBurstsAndCurvesAndRefusesWhatIsNotOne) {
    // Starts with an entry, to show that parsing replaces the list and does not add to it.
    std::vector<ParticleBurst> bursts{{9, 9}};
    ASSERT_TRUE(ParseBursts(" 0 30 ;0.25 2", bursts));
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_FLOAT_EQ(bursts[1].Time, 0.25f);
    EXPECT_EQ(bursts[1].Count, 2);
    EXPECT_TRUE(ParseBursts("", bursts));
    EXPECT_TRUE(bursts.empty()) << "an empty text clears them";

    AnimationCurve colour(4);
    // A key is a time followed by one number per channel or by a hex colour. Green goes from 0 to
    // 1 here, so it is 0.5 half way, and the last byte, 80 in hex, is an alpha of 128/255.
    ASSERT_TRUE(ParseCurve("0 1 0 0 1; 1 #00FF0080", colour));
    ASSERT_EQ(colour.Keys().size(), 2u);
    EXPECT_NEAR(colour.Evaluate(0.5f)[1], 0.5f, 1e-5);
    EXPECT_NEAR(colour.Evaluate(1.0f)[3], 128.0f / 255, 1e-5);

    // In order: no count, a number too many, a negative time, a fractional count, a word for a
    // number, a separator with nothing after it, and an empty entry in the middle.
    for (const char* text : {"0", "0 1 2", "-1 3", "0 3.5", "0 x", "0 1;", "0 1;; 1 2"}) {
        EXPECT_FALSE(ParseBursts(text, bursts)) << text;
    }
    AnimationCurve size(1);
    // Times may not run backwards, a curve of one channel takes no colour, and NaN is refused as a
    // time.
    for (const char* text : {"0", "0 1 2", "1 1; 0 0", "0 #FFFFFF", "nan 1", "0 1;"}) {
        EXPECT_FALSE(ParseCurve(text, size)) << text;
        EXPECT_TRUE(size.Keys().empty()) << "a refused text changes nothing";
    }
    // The list was emptied above, so a leftover entry would betray a refused text such as "0 1;",
    // whose first burst is valid by itself.
    EXPECT_EQ(bursts.size(), 0u);
}

}  // namespace
}  // namespace Mitosa
