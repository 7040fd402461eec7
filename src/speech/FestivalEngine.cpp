#include "FestivalEngine.h"

#include "MarkupText.h"

#include "common/Characters.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

// Festival's headers come last: they open namespace std and define C macros.
#include <festival/festival.h>
#include <festival/text.h>

// SIOD's collector finds live Scheme values by scanning the C stack from
// stack_start_ptr to the frame that collects; it is set to the frame that
// calls into Festival (see FestivalCall). Declared in SIOD's private header.
extern LISP* stack_start_ptr;
extern char* stack_limit_ptr;
extern long stack_size;
// How many cells SIOD's last collection found free (same header).
extern long gc_cells_collected;

namespace quorvane {
namespace {

// ---------------------------------------------------------------------------
// The voice's files

constexpr const char* kInstalledVoiceFolder = "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts";

std::filesystem::path schemeFile(const std::filesystem::path& folder) {
    return folder / "festvox" / (std::string(FestivalEngine::kVoiceId) + ".scm");
}

std::filesystem::path modelFile(const std::filesystem::path& folder) {
    return folder / "hts" / (std::string(FestivalEngine::kVoiceId) + ".htsvoice");
}

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The sampling rate in an HTS voice file's text header; 0 when there is none.
int htsSamplingRate(const std::filesystem::path& model) {
    if (!isRegularFile(model))
        return 0;
    std::ifstream in(model, std::ios::binary);
    std::string header(4096, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    header.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    constexpr std::string_view kKey = "SAMPLING_FREQUENCY:";
    const std::size_t at = header.find(kKey);
    if (at == std::string::npos)
        return 0;
    const long rate = std::strtol(header.c_str() + at + kKey.size(), nullptr, 10);
    return rate >= 8000 && rate <= 192000 ? static_cast<int>(rate) : 0;
}

// ---------------------------------------------------------------------------
// Calling Festival

// Festival's one interpreter in this process.
struct FestivalProcess {
    enum class State { NotStarted, Ready, Failed };
    State state = State::NotStarted;
    std::filesystem::path voiceFolder;
    // Festival reported an error. Its longjmp skipped whatever Festival was
    // cleaning up on the way, and its heap may be left full: after running
    // out of storage the next rendering failed too, or crashed.
    bool broken = false;
};

FestivalProcess& festivalProcess() {
    static FestivalProcess process;
    return process;
}

// Festival reports an error with a longjmp to the innermost catch, and ends
// the process when there is none, so every call into it runs through here.
// An error skips the destructors of what `work` made on its way, so `work`
// keeps what it owns in the caller's frames.
bool runCaught(void (*work)(void*), void* context) {
    jmp_buf* const outer = est_errjmp;
    const long outerOk = errjmp_ok;
    jmp_buf here;
    est_errjmp = &here;
    errjmp_ok = 1;
    if (setjmp(here) != 0) {
        est_errjmp = outer;
        errjmp_ok = outerOk;
        festivalProcess().broken = true;
        return false;
    }
    work(context);
    est_errjmp = outer;
    errjmp_ok = outerOk;
    return true;
}

template <typename Work> bool caught(Work&& work) {
    using Callable = std::remove_reference_t<Work>;
    return runCaught([](void* context) { (*static_cast<Callable*>(context))(); }, &work);
}

// A heap of a million cells (about 24 MB) holds the voice's trees and a long
// sentence with room to spare; Festival's own ten million would take 240 MB.
constexpr int kHeapCells = 1000000;

// Festival keeps some of what a long text made for good (250 letters 'A'
// left 45 % of the heap held after collecting); a second long text then
// ran out of storage although it renders alone. Once more than this much
// stays held after a rendering, Festival is best started afresh.
constexpr long kMostCellsHeld = kHeapCells / 4;

bool heapMostlyHeld() {
    return kHeapCells - gc_cells_collected > kMostCellsHeld;
}

// Makes the frame that holds it the start of the collector's stack scan for
// the calls made while it lives, whichever thread and depth they come from;
// Festival's own start sets the start deep inside itself. SIOD keeps the
// address of a local for as long as it runs, as its own read-eval loop does.
class CollectorAnchor {
public:
    CollectorAnchor() : m_oldStart(stack_start_ptr), m_oldLimit(stack_limit_ptr) { apply(); }
    ~CollectorAnchor() {
        stack_start_ptr = m_oldStart;
        stack_limit_ptr = m_oldLimit;
    }
    CollectorAnchor(const CollectorAnchor&) = delete;
    CollectorAnchor& operator=(const CollectorAnchor&) = delete;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
    void apply() {
        stack_start_ptr = &m_anchor;
        stack_limit_ptr = reinterpret_cast<char*>(&m_anchor) - stack_size;
    }
#pragma GCC diagnostic pop

private:
    LISP m_anchor = NIL;
    LISP* m_oldStart;
    char* m_oldLimit;
};

// Starts Festival with its usual set-up files, then the voice from `folder`.
// Festival's set-up already loads the installed voice when there is one; the
// voice's directory is set first so a voice in another folder finds its own
// model. PATH is put back afterwards: Festival may add its own folders to it.
bool startFestival(const std::filesystem::path& folder, CollectorAnchor& anchor) {
    const char* path = std::getenv("PATH");
    const std::optional<std::string> oldPath =
        path != nullptr ? std::optional<std::string>(path) : std::nullopt;
    const bool started = caught([] { festival_initialize(TRUE, kHeapCells); });
    if (oldPath)
        setenv("PATH", oldPath->c_str(), 1);
    if (!started)
        return false;
    anchor.apply();
    const std::string directory = folder.string() + "/";
    const std::string scheme = schemeFile(folder).string();
    return caught([&directory, &scheme] {
        siod_set_lval("cmu_us_slt_arctic_hts::hts_dir", strintern(directory.c_str()));
        leval(cons(rintern("load"), cons(strintern(scheme.c_str()), NIL)), NIL);
        leval(cons(rintern("voice_cmu_us_slt_arctic_hts"), NIL), NIL);
        // Counts what the voice holds, so heapMostlyHeld() reads true figures
        // before the first rendering collects.
        user_gc(NIL);
    });
}

bool ensureStarted(const std::filesystem::path& folder, CollectorAnchor& anchor) {
    FestivalProcess& process = festivalProcess();
    if (process.state == FestivalProcess::State::NotStarted) {
        process.voiceFolder = folder;
        process.state = startFestival(folder, anchor) ? FestivalProcess::State::Ready
                                                      : FestivalProcess::State::Failed;
    }
    anchor.apply();
    return process.state == FestivalProcess::State::Ready && process.voiceFolder == folder;
}

// ---------------------------------------------------------------------------
// Utterances

// Cuts at most this many tokens into one utterance, so that a long text
// without a sentence end is still rendered (and can be stopped) in steps.
constexpr int kMostTokensPerUtterance = 30;

void configureTokens(EST_TokenStream& tokens) {
    const auto symbols = [](const char* variable, const EST_String& fallback) {
        const LISP value = siod_get_lval(variable, nullptr);
        return value == NIL ? fallback : EST_String(get_c_string(value));
    };
    tokens.set_WhiteSpaceChars(symbols("token.whitespace", EST_Token_Default_WhiteSpaceChars));
    tokens.set_SingleCharSymbols(
        symbols("token.singlecharsymbols", EST_Token_Default_SingleCharSymbols));
    tokens.set_PunctuationSymbols(
        symbols("token.punctuation", EST_Token_Default_PunctuationSymbols));
    tokens.set_PrePunctuationSymbols(
        symbols("token.prepunctuation", EST_Token_Default_PrePunctuationSymbols));
}

// Festival's utterances of a text, in order, held from the collector.
class Utterances {
public:
    Utterances() { gc_protect(&m_list); }
    ~Utterances() { gc_unprotect(&m_list); }
    Utterances(const Utterances&) = delete;
    Utterances& operator=(const Utterances&) = delete;

    // Cuts `text` where Festival's end-of-utterance tree says a sentence
    // ends, as its text-to-speech does, or after kMostTokensPerUtterance.
    bool split(const std::string& text) {
        return caught([this, &text] {
            EST_TokenStream tokens;
            tokens.open_string(text.c_str());
            configureTokens(tokens);
            const LISP endTree = siod_get_lval("eou_tree", "no end of utterance tree");
            LISP pending = new_token_utt();
            LISP done = NIL;
            while (!tokens.eof()) {
                EST_Token token = tokens.get();
                EST_Utterance* current = get_c_utt(pending);
                EST_Item* item = add_token(current, token);
                EST_Item* previous = iprev(as(item, "Token"));
                const bool full = current->relation("Token")->length() > kMostTokensPerUtterance;
                if (previous != nullptr && (full || wagon_predict(previous, endTree) == 1)) {
                    remove_item(item, "Token");
                    done = cons(pending, done);
                    pending = new_token_utt();
                    add_token(get_c_utt(pending), token);
                }
            }
            m_list = reverse(cons(pending, done));
        });
    }

    LISP list() const { return m_list; }

private:
    LISP m_list = NIL;
};

// One utterance rendered: its samples and the part of them to pass on.
struct RenderedUtterance {
    std::vector<std::int16_t> samples;
    std::size_t keepFrom = 0;
    std::size_t keepTo = 0;
};

// Festival starts and ends every utterance with a pause. Where a piece of
// text meets a <break>, that pause is cut down to this much, so the silence
// there is the break's and not the break's plus Festival's.
constexpr double kKeptEdgePauseSeconds = 0.02;

bool isPause(EST_Item* segment) {
    return segment != nullptr && segment->S("name") == "pau";
}

// Reads the wave (at `sampleRate`) and the leading and trailing pauses.
void takeWave(EST_Utterance& utterance, int sampleRate, bool breakBefore, bool breakAfter,
              RenderedUtterance& out) {
    out.samples.clear();
    out.keepFrom = out.keepTo = 0;
    if (!utterance.relation_present("Wave"))
        return;
    EST_Item* item = utterance.relation("Wave")->head();
    EST_Wave* rendered = item != nullptr ? wave(item->f("wave")) : nullptr;
    if (rendered == nullptr || rendered->num_samples() == 0)
        return;
    if (rendered->sample_rate() != sampleRate)
        rendered->resample(sampleRate);
    const int count = rendered->num_samples();
    out.samples.resize(static_cast<std::size_t>(count));
    rendered->copy_channel(0, out.samples.data(), 0, count);
    out.keepTo = out.samples.size();
    if (!utterance.relation_present("Segment"))
        return;
    const auto toSample = [&](double seconds) {
        return std::min(out.samples.size(),
                        static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate));
    };
    EST_Relation* segments = utterance.relation("Segment");
    EST_Item* first = segments->head();
    EST_Item* last = segments->tail();
    if (breakBefore && isPause(first))
        out.keepFrom = toSample(first->F("end") - kKeptEdgePauseSeconds);
    if (breakAfter && isPause(last) && last != first && iprev(last) != nullptr)
        out.keepTo = toSample(iprev(last)->F("end") + kKeptEdgePauseSeconds);
    out.keepTo = std::max(out.keepTo, out.keepFrom);
}

bool synthesizeUtterance(LISP tokens, int sampleRate, bool breakBefore, bool breakAfter,
                         RenderedUtterance& out) {
    return caught([&] {
        const LISP done = leval(cons(rintern("utt.synth"), cons(quote(tokens), NIL)), NIL);
        takeWave(*get_c_utt(done), sampleRate, breakBefore, breakAfter, out);
        // Utterances hold their audio outside the Scheme heap; collecting
        // now frees it before the next one, as Festival's own tts does.
        user_gc(NIL);
    });
}

bool setSpeed(double speed) {
    return caught([speed] {
        const LISP voiceParameters = siod_get_lval("cmu_us_slt_arctic_hts::hts_engine_params",
                                                   "the voice has no parameters");
        const LISP speedParameter = cons(strintern("-r"), cons(flocons(speed), NIL));
        siod_set_lval("hts_engine_params", cons(speedParameter, voiceParameters));
    });
}

// ---------------------------------------------------------------------------
// Handing audio over

enum class Handed { All, Stopped };

Handed handOver(const std::int16_t* samples, std::size_t count, int sampleRate,
                const SynthesisEngine::AudioSink& sink) {
    const auto chunk = static_cast<std::size_t>(sampleRate / 10);
    for (std::size_t at = 0; at < count; at += chunk)
        if (!sink(samples + at, std::min(chunk, count - at)))
            return Handed::Stopped;
    return Handed::All;
}

Handed handOverSilence(int milliseconds, int sampleRate, const SynthesisEngine::AudioSink& sink) {
    const std::vector<std::int16_t> zeros(
        static_cast<std::size_t>(milliseconds) * static_cast<std::size_t>(sampleRate) / 1000, 0);
    return handOver(zeros.data(), zeros.size(), sampleRate, sink);
}

// The text as the voice should read it: control characters as spaces, and
// accented letters plain, since Festival's English front end would drop or
// spell them out.
std::string speakableText(std::string_view text) {
    std::string out = plainLatinLetters(text);
    std::replace_if(out.begin(), out.end(), isAsciiControl, ' ');
    return out;
}

enum class RenderResult { Done, Stopped, Failed };

// Renders one piece of text utterance by utterance, handing each over before
// the next is begun.
RenderResult renderText(const std::string& text, bool breakBefore, bool breakAfter, int sampleRate,
                        const SynthesisEngine::AudioSink& sink) {
    Utterances utterances;
    if (!utterances.split(text))
        return RenderResult::Failed;
    RenderedUtterance rendered;
    for (LISP rest = utterances.list(); rest != NIL; rest = cdr(rest)) {
        const bool first = rest == utterances.list();
        const bool last = cdr(rest) == NIL;
        if (!synthesizeUtterance(car(rest), sampleRate, breakBefore && first, breakAfter && last,
                                 rendered))
            return RenderResult::Failed;
        const std::int16_t* kept = rendered.samples.data() + rendered.keepFrom;
        if (handOver(kept, rendered.keepTo - rendered.keepFrom, sampleRate, sink) ==
            Handed::Stopped)
            return RenderResult::Stopped;
    }
    return RenderResult::Done;
}

} // namespace

std::filesystem::path FestivalEngine::installedVoiceFolder() {
    return kInstalledVoiceFolder;
}

FestivalEngine::FestivalEngine(std::filesystem::path voiceFolder)
    : m_voiceFolder(std::move(voiceFolder)) {
    if (isRegularFile(schemeFile(m_voiceFolder)))
        m_sampleRate = htsSamplingRate(modelFile(m_voiceFolder));
}

std::vector<EngineVoice> FestivalEngine::voices() {
    if (m_sampleRate == 0)
        return {};
    return {{kVoiceId, "English (America), female, slt HTS", "en-us"}};
}

bool FestivalEngine::needsFreshProcess() const {
    const FestivalProcess& process = festivalProcess();
    return process.broken || (process.state == FestivalProcess::State::Ready && heapMostlyHeld());
}

double FestivalEngine::speedForRate(int rate) {
    return std::pow(3.0, rate / 10.0);
}

HRESULT FestivalEngine::synthesize(const std::string& voiceId, const std::string& text, bool markup,
                                   int rate, const AudioSink& sink) {
    if (const HRESULT fault = checkSynthesisCall(sink, rate); FAILED(fault))
        return fault;
    if (voiceId != kVoiceId || m_sampleRate == 0)
        return SPERR_NOT_FOUND;
    // Festival is not called again after an error: see FestivalProcess.
    if (festivalProcess().broken)
        return E_FAIL;
    CollectorAnchor anchor;
    if (!ensureStarted(m_voiceFolder, anchor) || !setSpeed(speedForRate(rate)))
        return E_FAIL;

    try {
        return renderPieces(speechPieces(text, markup), sink);
    } catch (...) {
        // A sink that throws (out of memory, say) ends this rendering as a failure.
        return failureOfCurrentException();
    }
}

HRESULT FestivalEngine::renderPieces(const std::vector<MarkupPiece>& pieces,
                                     const AudioSink& sink) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const MarkupPiece& piece = pieces[i];
        RenderResult result = RenderResult::Done;
        if (piece.isBreak) {
            if (handOverSilence(piece.silenceMs, m_sampleRate, sink) == Handed::Stopped)
                result = RenderResult::Stopped;
        } else if (const std::string speakable = speakableText(piece.text);
                   !isAllSpace(speakable)) {
            // Pieces alternate: text, break, text, ...
            result = renderText(speakable, i > 0, i + 1 < pieces.size(), m_sampleRate, sink);
        }
        if (result == RenderResult::Stopped)
            return S_OK;
        if (result == RenderResult::Failed)
            return E_FAIL;
    }
    return S_OK;
}

} // namespace quorvane
