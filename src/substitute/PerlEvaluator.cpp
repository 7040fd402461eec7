// The only file that sees libperl. Standard headers come first: perl.h
// defines macros (list, seed, do_open, ...) that would break them.
#include "PerlEvaluator.h"

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <memory>
#include <string>
#include <utility>

#include <EXTERN.h>
#include <perl.h>

namespace quorvane {

namespace {

// libperl's process-wide set-up (PERL_SYS_INIT3) may run only once per
// process, so only one evaluator may ever be built.
std::atomic<bool> evaluatorBuilt{false};

// A rule that calls exit would otherwise end the whole program without a
// word; inside a rule it fails like die, so the user is told which rule.
constexpr const char* kExitAsError =
    "*CORE::GLOBAL::exit = sub { die qq{exit called inside a substitution rule\\n} };";

} // namespace

class EmbeddedPerl {
public:
    PerlInterpreter* handle = nullptr;
    bool running = false;

    void start();
    void stop();
    SV* compile(const std::string& rule);
    void run(SV* code);
    void setText(const std::string& text);
    void takeResult(std::string& text);
    void release(SV* sv);

private:
    void throwIfError();
    void keepStringGlobInStash();

    // The glob of $main::string, held for the whole run: every compiled rule
    // is bound to it, so the text must always go in and come out through it.
    GV* m_stringGlob = nullptr;
};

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
    running = true;
}

void EmbeddedPerl::stop() {
    if (handle == nullptr)
        return;
    PERL_SET_CONTEXT(handle);
    running = false;
    m_stringGlob = nullptr; // freed with everything else by perl_destruct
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
void EmbeddedPerl::throwIfError() {
    dTHXa(handle);
    SV* error = ERRSV;
    if (SvROK(error) || SvTRUE(error))
        throw PerlError();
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
        if (SvROK(value) && SvTYPE(SvRV(value)) == SVt_PVCV)
            code = newSVsv(value);
    }
    PUTBACK;
    FREETMPS;
    LEAVE;
    try {
        throwIfError();
    } catch (...) {
        SvREFCNT_dec(code);
        throw;
    }
    // A rule that closes the subroutine's braces itself can leave something
    // else than code behind.
    if (code == nullptr)
        throw PerlError();
    return code;
}

void EmbeddedPerl::run(SV* code) {
    dTHXa(handle);
    dSP;
    ENTER;
    SAVETMPS;
    PUSHMARK(SP);
    PUTBACK;
    // Without arguments of its own, the rule sees the global @_ just as a
    // rule evaluated at the top level would.
    const I32 count = call_sv(code, G_SCALAR | G_EVAL | G_NOARGS);
    SPAGAIN;
    if (count > 0)
        (void)POPs; // the value of the expression is not used
    PUTBACK;
    FREETMPS;
    LEAVE;
    // The scope is closed; only now may a C++ exception leave.
    throwIfError();
}

namespace {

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

} // namespace

void EmbeddedPerl::setText(const std::string& text) {
    dTHXa(handle);
    SV* value = GvSVn(m_stringGlob);
    if (needsFreshScalar(value)) {
        GvSV(m_stringGlob) = newSV(0);
        SvREFCNT_dec(value);
        value = GvSV(m_stringGlob);
    }
    // Byte for byte, without the UTF-8 flag: the text is data, never source.
    // Setting keeps a flag that an earlier rule left on, so it is cleared.
    sv_setpvn(value, text.data(), text.size());
    SvUTF8_off(value);
}

void EmbeddedPerl::takeResult(std::string& text) {
    dTHXa(handle);
    SV* value = GvSV(m_stringGlob);
    if (value == nullptr || !SvOK(value)) {
        text.clear();
        return;
    }
    // Reading a tied scalar or an object with overloaded stringification runs
    // Perl code outside any eval; such a result counts as a failed rule.
    if (SvGMAGICAL(value) || SvAMAGIC(value))
        throw PerlError();
    STRLEN length = 0;
    const char* bytes = SvPV(value, length);
    text.assign(bytes, strnlen(bytes, length));
}

struct CompiledRule::Code {
    std::weak_ptr<EmbeddedPerl> owner;
    SV* sub = nullptr; // a reference to the rule's anonymous subroutine

    Code(std::weak_ptr<EmbeddedPerl> perl, SV* code) : owner(std::move(perl)), sub(code) {}
    ~Code() {
        if (const auto perl = owner.lock())
            perl->release(sub);
    }
    Code(const Code&) = delete;
    Code& operator=(const Code&) = delete;
};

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

CompiledRule PerlEvaluator::CompileSubstitution(const std::string& rule) {
    // A NUL would cut the rule short inside Perl's formatter and leave a
    // different program than the one in the file.
    if (!m_perl->running || rule.find('\0') != std::string::npos)
        throw PerlError();
    PERL_SET_CONTEXT(m_perl->handle);
    return CompiledRule(std::make_unique<CompiledRule::Code>(m_perl, m_perl->compile(rule)));
}

void PerlEvaluator::EvalSubstitution(std::string& text, const CompiledRule& rule) {
    // A rule that was moved from has nothing left to run.
    if (!m_perl->running || rule.m_code == nullptr)
        throw PerlError();
    PERL_SET_CONTEXT(m_perl->handle);
    m_perl->setText(text);
    m_perl->run(rule.m_code->sub);
    m_perl->takeResult(text);
}

} // namespace quorvane
