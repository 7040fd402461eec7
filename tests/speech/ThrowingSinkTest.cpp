// A sink that throws is called from inside the engines' C libraries; the
// exception must end that rendering as a failure, not unwind through them.
#include "WaveTestSupport.h"
#include "speech/EngineThread.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// The kind thrown decides the result a case expects: bad_alloc is to come back as E_OUTOFMEMORY,
// runtime_error as E_FAIL.
enum class Thrown { BadAlloc, RuntimeError };

struct ThrowingCase {
    const char* name;
    const char* text;
    int throwingCall; // the sink's first call is 1
    Thrown thrown;
    HRESULT expected;
};

void PrintTo(const ThrowingCase& c, std::ostream* out) {
    *out << c.name;
}

std::shared_ptr<SynthesisEngine> installedEngine(const std::string& name) {
    for (const auto& engine : VoiceRegistry::installed()->engines())
        if (engine->name() == name)
            return engine;
    // Null tells the caller that no installed engine has this name; the test asserts on it before
    // it dereferences the engine.
    return nullptr;
}

// Renders on the engine thread, as the speech layer does; counts the sink's calls.
HRESULT render(SynthesisEngine& engine, const std::string& voiceId, const std::string& text,
               const SynthesisEngine::AudioSink& sink) {
    // The lambda holds references to the caller's arguments. That works because call hands back
    // the rendering's own HRESULT, so the arguments are still alive while the engine uses them.
    return EngineThread::shared().call(
        [&] { return engine.synthesize(voiceId, text, true, 0, sink); });
}

// Each test gets one voice and one case; four voices crossed with five cases make twenty tests.
class ThrowingSink : public ::testing::TestWithParam<std::tuple<EngineVoiceName, ThrowingCase>> {};

TEST_P(ThrowingSink, FailsTheRenderingAndTheEngineSpeaksOn) {
    const auto& [voice, thrower] = GetParam();
    const auto engine = installedEngine(voice.engine);
    ASSERT_TRUE(engine) << voice.engine << " is not installed";

    int calls = 0;
    const HRESULT hr = render(*engine, voice.voiceId, thrower.text,
                              [&, thrower = thrower](const std::int16_t*, std::size_t) {
                                  // The count goes up before the comparison, so with throwingCall
                                  // 3 the first two calls answer true and the third throws.
                                  if (++calls == thrower.throwingCall) {
                                      if (thrower.thrown == Thrown::BadAlloc)
                                          throw std::bad_alloc();
                                      throw std::runtime_error("sink failed");
                                  }
                                  return true;
                              });
    EXPECT_EQ(hr, thrower.expected);
    // Equality checks both directions: fewer calls mean that the exception was never thrown, more
    // mean that the engine kept calling a sink that had failed.
    EXPECT_EQ(calls, thrower.throwingCall) << "the rendering went on after the exception";

    // The same engine object renders again, which shows that the exception left no half-finished
    // state behind. A quarter of a second is the least accepted: 8000 samples at 32000 Hz.
    std::size_t samples = 0;
    EXPECT_EQ(render(*engine, voice.voiceId, "Hello there",
                     [&](const std::int16_t*, std::size_t count) {
                         samples += count;
                         return true;
                     }),
              S_OK);
    EXPECT_GT(samples, static_cast<std::size_t>(engine->sampleRate() / 4));
}

// A text must make every voice's engine call the sink at least throwingCall times, or nothing is
// thrown and the count check fails. Later calls therefore come with longer texts or with breaks.
const ThrowingCase kThrowingCases[] = {
    {"OutOfMemoryAtOnce", "Bohemian Rhapsody", 1, Thrown::BadAlloc, E_OUTOFMEMORY},
    {"ErrorAtOnce", "Bohemian Rhapsody", 1, Thrown::RuntimeError, E_FAIL},
    {"ErrorHalfWay", "Bohemian Rhapsody. Hotel California. Stairway to Heaven.", 3,
     Thrown::RuntimeError, E_FAIL},
    {"OutOfMemoryInABreak", R"(<break time="2s"/>Imagine)", 2, Thrown::BadAlloc, E_OUTOFMEMORY},
    {"ErrorAfterABreak", R"(Imagine <break time="200ms"/> Hotel California)", 4,
     Thrown::RuntimeError, E_FAIL},
};

// Names join voice and case, as in FliteRms_ErrorAtOnce. GoogleTest accepts only letters, digits
// and underscores here and needs each name to be unique.
INSTANTIATE_TEST_SUITE_P(Engines, ThrowingSink,
                         ::testing::Combine(::testing::ValuesIn(layerTestVoices()),
                                            ::testing::ValuesIn(kThrowingCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
