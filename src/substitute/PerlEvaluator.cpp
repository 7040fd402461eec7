// The only file that sees libperl. Standard headers come first: perl.h
// defines macros (list, seed, do_open, ...) that would break them.
#include "PerlEvaluator.h"
#include "PlainSubstitution.h"
#include "common/Translation.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>

// Every function names its interpreter (dTHXa) instead of asking the thread
// for it on each Perl call.
#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>
#include <XSUB.h>

namespace quorvane {

namespace {

// libperl's process-wide set-up (PERL_SYS_INIT3) may run only once per
// process, so only one evaluator may ever be built.
std::atomic<bool> evaluatorBuilt{false};

// A rule that calls exit would otherwise end the whole program without a
// word; inside a rule it fails like die, so the user is told which rule.
constexpr const char* kExitAsError =
    "*CORE::GLOBAL::exit = sub { die qq{exit called inside a substitution rule\\n} };";

// A scalar that cannot simply be overwritten: read-only, tied, an lvalue
// into another string, or carrying magic other than a match position. A rule
// can leave $string like that; writing into it could run code or die outside
// any eval, which would end the process.
bool needsFreshScalar(SV* sv) {
    if (SvREADONLY(sv) || SvTYPE(sv) == SVt_PVLV)
        return true;
    if (SvTYPE(sv) < SVt_PVMG)
        return false;
    for (const MAGIC* magic = SvMAGIC(sv); magic != nullptr; magic = magic->mg_moremagic)
        if (magic->mg_type != PERL_MAGIC_regex_global)
            return true;
    return false;
}

void runRules(pTHX_ CV* cv);
void settleJoinedRule(pTHX_ CV* cv);

} // namespace

// The running interpreter. The text goes into $main::string once per name;
// the rules then run one after another inside a single Perl call, and only
// a rule that dies costs a return to C++ (to report it) and a new call for
// the rules after it. Between two rules the text is settled exactly as if it
// had come out to C++ and gone back in: plain bytes, cut at a NUL.
class EmbeddedPerl {
public:
    PerlInterpreter* handle = nullptr;
    bool running = false;

    void start();
    void stop();
    SV* compile(const std::string& rule);
    // Compiles the plain substitutions `rules` again as one subroutine that
    // runs them in turn, settling the text after each that changed it, and
    // hands it to `first`, the code of the first of them. Left undone when
    // Perl refuses it; the rules then run one call each, as they would
    // without it.
    void join(std::span<const std::string> rules, CompiledRule::Code& first);
    // Applies rules[first..] to `text` until one fails. Returns the index of
    // the failed rule, `text` then being the text before it, or rules.size()
    // when all went through.
    std::size_t applyFrom(std::string& text, std::span<const CompiledRule> rules,
                          std::size_t first);
    void release(SV* sv);

    // Inside the Perl call: the rules still to run.
    struct Batch {
        const CompiledRule* rules = nullptr;
        std::size_t count = 0;
        std::size_t next = 0;
        bool running = false;
        // The joined rules running now, from batch.next on.
        const CompiledRule::Code* joined = nullptr;
        // Where joined rules run one at a time instead.
        std::size_t runSingly = SIZE_MAX;
    };
    Batch batch;

    static const CompiledRule::Code& codeOf(const CompiledRule& rule);
    void settle();
    // Keeps the text as joined rules start on it.
    void markRunStart();

private:
    bool errorLeft();
    std::string errorText();
    bool callDriver();
    void keepStringGlobInStash();
    SV* freshString();
    void setText(const char* bytes, std::size_t length);
    void setTextFrom(SV* value);

    // The glob of $main::string, held for the whole run: every compiled rule
    // is bound to it, so the text must always go in and come out through it.
    GV* m_stringGlob = nullptr;
    // The text after the last rule that went through: the text before the
    // running rule, given back when that rule fails.
    SV* m_before = nullptr;
    // Runs the batch inside Perl; anonymous, so no rule can call it by name.
    CV* m_driver = nullptr;
    // settle() for joined rules to call; anonymous for the same reason.
    CV* m_settle = nullptr;
    // The text as the joined rules running now started on it.
    SV* m_runStart = nullptr;
};

struct CompiledRule::Code {
    std::weak_ptr<EmbeddedPerl> owner;
    SV* sub = nullptr; // a reference to the rule's anonymous subroutine
    // When this rule starts a run of plain substitutions joined into one
    // subroutine: that subroutine, and how many rules it runs.
    SV* joined = nullptr;
    std::size_t joinedCount = 0;

    Code(std::weak_ptr<EmbeddedPerl> perl, SV* code) : owner(std::move(perl)), sub(code) {}
    ~Code() {
        if (const auto perl = owner.lock()) {
            perl->release(sub);
            perl->release(joined);
        }
    }
    Code(const Code&) = delete;
    Code& operator=(const Code&) = delete;
};

const CompiledRule::Code& EmbeddedPerl::codeOf(const CompiledRule& rule) {
    return *rule.m_code;
}

void EmbeddedPerl::start() {
    handle = perl_alloc();
    if (handle == nullptr)
        return;
    PERL_SET_CONTEXT(handle);
    dTHXa(handle);
    perl_construct(handle);
    // An empty program name, then "-e 0": a one-line program that does nothing.
    static char programName[] = "";
    static char programSwitch[] = "-e";
    static char program[] = "0";
    static char* arguments[] = {programName, programSwitch, program, nullptr};
    if (perl_parse(handle, nullptr, 3, arguments, nullptr) != 0 || perl_run(handle) != 0)
        return;
    eval_pv(kExitAsError, FALSE);
    if (SvTRUE(ERRSV))
        return;
    m_stringGlob = gv_fetchpvs("main::string", GV_ADD, SVt_PV);
    SvREFCNT_inc_simple_void_NN(m_stringGlob);
    m_before = newSVpvs("");
    m_runStart = newSVpvs("");
    m_driver = newXS(nullptr, runRules, __FILE__);
    CvXSUBANY(m_driver).any_ptr = this;
    m_settle = newXS(nullptr, settleJoinedRule, __FILE__);
    CvXSUBANY(m_settle).any_ptr = this;
    running = true;
}

void EmbeddedPerl::stop() {
    if (handle == nullptr)
        return;
    PERL_SET_CONTEXT(handle);
    running = false;
    // What the fields hold is freed with everything else by perl_destruct.
    m_stringGlob = nullptr;
    m_before = nullptr;
    m_runStart = nullptr;
    m_driver = nullptr;
    m_settle = nullptr;
    perl_destruct(handle);
    perl_free(handle);
    handle = nullptr;
}

void EmbeddedPerl::release(SV* sv) {
    if (handle == nullptr)
        return; // the interpreter has ended and took the value with it
    dTHXa(handle);
    SvREFCNT_dec(sv);
}

// A rule may delete the stash entry of $string (delete $main::{string});
// a rule compiled after that would bind to a new glob that the text never
// reaches. Putting the held glob back keeps every rule on the same one.
void EmbeddedPerl::keepStringGlobInStash() {
    dTHXa(handle);
    SV** entry = hv_fetchs(PL_defstash, "string", 0);
    if (entry != nullptr && *entry == reinterpret_cast<SV*>(m_stringGlob))
        return;
    SvREFCNT_inc_simple_void_NN(m_stringGlob);
    hv_stores(PL_defstash, "string", reinterpret_cast<SV*>(m_stringGlob));
}

// An error object is not asked for its truth, since overloading could run
// code outside any eval.
bool EmbeddedPerl::errorLeft() {
    dTHXa(handle);
    SV* error = ERRSV;
    return SvROK(error) || SvTRUE(error);
}

// Perl's message for the error left behind. An error object is not turned
// into text, since its overloading could run code outside any eval.
std::string EmbeddedPerl::errorText() {
    dTHXa(handle);
    SV* error = ERRSV;
    if (SvROK(error))
        return translated("PerlEvaluator", "the rule died with an object");
    STRLEN length = 0;
    const char* text = SvPV(error, length);
    // Perl places the rule in an eval of its own; that place means nothing
    // to the user, who is told the rule file's line instead.
    static const std::regex evalPlace(R"( at \(eval \d+\) line \d+\.?)");
    std::string reason = std::regex_replace(std::string(text, length), evalPlace, "");
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
        reason.pop_back();
    return reason;
}

SV* EmbeddedPerl::compile(const std::string& rule) {
    keepStringGlobInStash();
    dTHXa(handle);
    // The rule becomes the body of an anonymous subroutine, exactly as it
    // would stand alone: "$string =~ RULE" in parentheses on one line, the
    // closing parenthesis right after its last character, so a trailing
    // # comment swallows it and the rule does not compile. "%s" keeps a % in
    // the rule literal.
    SV* code = nullptr;
    dSP;
    ENTER;
    SAVETMPS;
    SV* source = sv_2mortal(newSV(0));
    sv_setpvf(source, "sub { ($string =~ %s) }", rule.c_str());
    PUSHMARK(SP);
    const I32 count = eval_sv(source, G_SCALAR);
    SPAGAIN;
    if (count > 0) {
        SV* value = POPs;
        // A rule that closes the subroutine's braces itself can leave
        // something else than code behind.
        if (SvROK(value) && SvTYPE(SvRV(value)) == SVt_PVCV)
            code = newSVsv(value);
    }
    PUTBACK;
    FREETMPS;
    LEAVE;
    if (code == nullptr || errorLeft()) {
        SvREFCNT_dec(code);
        throw PerlError(errorText());
    }
    return code;
}

// The joined subroutine is made by an outer one that is called once and
// hands it settle(), so that no rule can reach settle() by name. It keeps no
// count of its rules, which would cost as much as the rules themselves: a
// rule that dies is found by running the rules again one at a time.
void EmbeddedPerl::join(std::span<const std::string> rules, CompiledRule::Code& first) {
    keepStringGlobInStash();
    dTHXa(handle);
    std::string source = "sub { my $settle = shift; sub {\n";
    for (const std::string& rule : rules)
        source += "($string =~ " + rule + ") and &$settle;\n";
    source += "} }";
    dSP;
    ENTER;
    SAVETMPS;
    PUSHMARK(SP);
    I32 count = eval_sv(sv_2mortal(newSVpvn(source.data(), source.size())), G_SCALAR);
    SPAGAIN;
    SV* maker = count > 0 ? POPs : &PL_sv_undef;
    PUTBACK;
    if (!errorLeft() && SvROK(maker) && SvTYPE(SvRV(maker)) == SVt_PVCV) {
        PUSHMARK(SP);
        XPUSHs(sv_2mortal(newRV_inc(reinterpret_cast<SV*>(m_settle))));
        PUTBACK;
        count = call_sv(maker, G_SCALAR | G_EVAL);
        SPAGAIN;
        SV* code = count > 0 ? POPs : &PL_sv_undef;
        PUTBACK;
        if (!errorLeft() && SvROK(code) && SvTYPE(SvRV(code)) == SVt_PVCV) {
            first.joined = newSVsv(code);
            first.joinedCount = rules.size();
        }
    }
    FREETMPS;
    LEAVE;
}

// $string as a scalar that can take a text without running any code.
SV* EmbeddedPerl::freshString() {
    dTHXa(handle);
    SV* value = GvSVn(m_stringGlob);
    if (!needsFreshScalar(value))
        return value;
    GvSV(m_stringGlob) = newSV(0);
    SvREFCNT_dec(value);
    return GvSV(m_stringGlob);
}

void EmbeddedPerl::setText(const char* bytes, std::size_t length) {
    dTHXa(handle);
    // Byte for byte, without the UTF-8 flag: the text is data, never source.
    // Setting keeps a flag that an earlier rule left on, so it is cleared.
    SV* value = freshString();
    sv_setpvn(value, bytes, length);
    SvUTF8_off(value);
}

// Called after each rule, inside the Perl call: croaks, and so fails the
// rule, where taking the text out would run Perl code.
void EmbeddedPerl::settle() {
    dTHXa(handle);
    SV* value = GvSV(m_stringGlob);
    if (value == nullptr || !SvOK(value)) {
        setText("", 0);
    } else if (SvGMAGICAL(value) || SvAMAGIC(value)) {
        // A tied scalar or an object with overloaded stringification.
        croak("$string cannot be read as a text after this rule");
    } else if (SvPOK(value) && !needsFreshScalar(value)) {
        // Its buffer already holds the bytes the text reads as; dropping the
        // numeric views and the UTF-8 flag leaves just those bytes.
        (void)SvPOK_only(value);
        // Bytes still shared with the text before the rule are unchanged:
        // Perl copies shared bytes before it writes to them.
        if (SvPVX(value) == SvPVX(m_before) && SvCUR(value) == SvCUR(m_before))
            return;
        if (std::memchr(SvPVX(value), '\0', SvCUR(value)) != nullptr)
            setTextFrom(value);
    } else {
        setTextFrom(value);
    }
    sv_setsv(m_before, GvSV(m_stringGlob));
}

// $string as the text that `value` reads as, up to its first NUL: what it
// would be after going out to C++ and back in.
void EmbeddedPerl::setTextFrom(SV* value) {
    dTHXa(handle);
    STRLEN length = 0;
    const char* bytes = SvPV(value, length);
    // Copied first: making $string fresh may free the bytes' owner.
    SV* text = sv_2mortal(newSVpvn(bytes, strnlen(bytes, length)));
    setText(SvPVX(text), SvCUR(text));
}

namespace {

// The driver: runs the batch's rules from its next one on. A rule that dies
// leaves through Perl's own unwinding, past this function, to the call that
// started it, with batch.next naming that rule. Nothing here may need a
// destructor to run.
void runRules(pTHX_ CV* cv) {
    dXSARGS;
    PERL_UNUSED_VAR(items);
    auto* perl = static_cast<EmbeddedPerl*>(CvXSUBANY(cv).any_ptr);
    EmbeddedPerl::Batch& batch = perl->batch;
    if (batch.running)
        croak("substitution rules cannot run inside a substitution rule");
    batch.running = true;
    while (batch.next < batch.count) {
        const auto& code = EmbeddedPerl::codeOf(batch.rules[batch.next]);
        // Joined rules run together only from the first of them on, and
        // only when every one of them is in this batch.
        const bool joined = code.joinedCount > 0 && batch.next + code.joinedCount <= batch.count &&
                            batch.next != batch.runSingly;
        batch.joined = joined ? &code : nullptr;
        if (joined)
            perl->markRunStart();
        PUSHMARK(SP);
        PUTBACK;
        // Without arguments of its own, the rule sees the global @_ just as
        // a rule evaluated at the top level would.
        const I32 count = call_sv(joined ? code.joined : code.sub, G_SCALAR | G_NOARGS);
        SPAGAIN;
        SP -= count; // the value of the expression is not used
        PUTBACK;
        if (joined) {
            batch.next += code.joinedCount; // each settled itself
        } else {
            perl->settle();
            ++batch.next;
        }
    }
    batch.joined = nullptr;
    batch.running = false;
    XSRETURN_EMPTY;
}

// Called by joined rules after each one that changed the text.
void settleJoinedRule(pTHX_ CV* cv) {
    dXSARGS;
    PERL_UNUSED_VAR(items);
    static_cast<EmbeddedPerl*>(CvXSUBANY(cv).any_ptr)->settle();
    XSRETURN_EMPTY;
}

} // namespace

// True when every rule of the batch went through.
bool EmbeddedPerl::callDriver() {
    dTHXa(handle);
    dSP;
    ENTER;
    SAVETMPS;
    PUSHMARK(SP);
    PUTBACK;
    const I32 count = call_sv(reinterpret_cast<SV*>(m_driver), G_SCALAR | G_EVAL | G_NOARGS);
    SPAGAIN;
    SP -= count;
    PUTBACK;
    FREETMPS;
    LEAVE;
    batch.running = false;
    // The scope is closed; only now may the caller act on the outcome.
    return !errorLeft();
}

void EmbeddedPerl::markRunStart() {
    dTHXa(handle);
    sv_setsv(m_runStart, m_before);
}

std::size_t EmbeddedPerl::applyFrom(std::string& text, std::span<const CompiledRule> rules,
                                    std::size_t first) {
    dTHXa(handle);
    setText(text.data(), text.size());
    sv_setsv(m_before, GvSV(m_stringGlob));
    batch = {rules.data(), rules.size(), first};
    bool wentThrough = callDriver();
    while (!wentThrough && batch.joined != nullptr) {
        // A joined rule died. Joined rules are plain: they do the same to
        // the same text every time. So the run starts again from its own
        // first text, one rule at a time, and the rule that dies is named.
        const std::size_t runStart = batch.next;
        setText(SvPVX(m_runStart), SvCUR(m_runStart));
        sv_setsv(m_before, GvSV(m_stringGlob));
        batch = {rules.data(), rules.size(), runStart};
        batch.runSingly = runStart;
        wentThrough = callDriver();
    }
    // The text after the last rule that went through, as settled then: read
    // from Perl's own copy, it cannot run code on the way out.
    text.assign(SvPVX(m_before), SvCUR(m_before));
    return wentThrough ? rules.size() : batch.next;
}

CompiledRule::CompiledRule(std::unique_ptr<Code> code) : m_code(std::move(code)) {}
CompiledRule::CompiledRule(CompiledRule&&) noexcept = default;
CompiledRule& CompiledRule::operator=(CompiledRule&&) noexcept = default;
CompiledRule::~CompiledRule() = default;

PerlEvaluator::PerlEvaluator() {
    if (evaluatorBuilt.exchange(true))
        throw std::logic_error("PerlEvaluator: a second embedded Perl interpreter was requested; "
                               "the program keeps exactly one for the whole run");
    static int argc = 0;
    static char* argvStorage[] = {nullptr};
    static char* envStorage[] = {nullptr};
    char** argv = argvStorage;
    char** env = envStorage;
    PERL_SYS_INIT3(&argc, &argv, &env);
    m_perl = std::make_shared<EmbeddedPerl>();
    m_perl->start();
}

PerlEvaluator::~PerlEvaluator() {
    m_perl->stop();
    PERL_SYS_TERM();
}

bool PerlEvaluator::isRunning() const {
    return m_perl->running;
}

CompiledRule PerlEvaluator::compileSubstitution(const std::string& rule) {
    // A NUL would cut the rule short inside Perl's formatter and leave a
    // different program than the one in the file.
    if (!m_perl->running || rule.find('\0') != std::string::npos)
        throw PerlError();
    PERL_SET_CONTEXT(m_perl->handle);
    return CompiledRule(std::make_unique<CompiledRule::Code>(m_perl, m_perl->compile(rule)));
}

void PerlEvaluator::joinPlainRules(std::span<const std::string> sources,
                                   std::span<CompiledRule> rules) {
    if (sources.size() != rules.size())
        throw std::invalid_argument("PerlEvaluator: each rule needs its source to be joined");
    if (!m_perl->running)
        return;
    PERL_SET_CONTEXT(m_perl->handle);
    for (std::size_t first = 0; first < rules.size();) {
        std::size_t end = first;
        while (end < rules.size() && rules[end].m_code != nullptr &&
               isPlainSubstitution(sources[end]))
            ++end;
        if (end - first >= 2)
            m_perl->join(sources.subspan(first, end - first), *rules[first].m_code);
        first = std::max(end, first + 1);
    }
}

void PerlEvaluator::EvalSubstitution(std::string& text, const CompiledRule& rule) {
    bool failed = false;
    applyRulesInTurn(text, std::span(&rule, 1), [&failed](std::size_t) { failed = true; });
    if (failed)
        throw PerlError();
}

void PerlEvaluator::applyRulesInTurn(std::string& text, std::span<const CompiledRule> rules,
                                     const std::function<void(std::size_t)>& onFailure) {
    // A rule that was moved from has nothing left to run.
    for (const CompiledRule& rule : rules)
        if (rule.m_code == nullptr)
            throw std::invalid_argument("PerlEvaluator: a compiled rule was used after a move");
    if (!m_perl->running) {
        for (std::size_t index = 0; index < rules.size(); ++index)
            onFailure(index);
        return;
    }
    for (std::size_t next = 0; next < rules.size();) {
        PERL_SET_CONTEXT(m_perl->handle);
        const std::size_t failed = m_perl->applyFrom(text, rules, next);
        if (failed == rules.size())
            return;
        // Perl is idle again, so whatever the caller does about it (show a
        // box that runs an event loop, even apply rules) is safe.
        onFailure(failed);
        next = failed + 1;
    }
}

} // namespace quorvane
