// The only file that sees libperl. Standard headers come first: perl.h
// defines macros (list, seed, do_open, ...) that would break them.
#include "PerlEvaluator.h"

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>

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

struct PerlEvaluator::Interpreter {
    PerlInterpreter* handle = nullptr;
    bool running = false;

    void start();
    void stop();
    void EvalExpression(SV* source);
    void setText(const std::string& text);
    std::string resultText();
};

void PerlEvaluator::Interpreter::start() {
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
    running = !SvTRUE(ERRSV);
}

void PerlEvaluator::Interpreter::stop() {
    if (handle == nullptr)
        return;
    PERL_SET_CONTEXT(handle);
    perl_destruct(handle);
    perl_free(handle);
    handle = nullptr;
}

void PerlEvaluator::Interpreter::EvalExpression(SV* source) {
    dTHXa(handle);
    dSP;
    ENTER;
    SAVETMPS;
    PUSHMARK(SP);
    const I32 count = eval_sv(source, G_SCALAR);
    SPAGAIN;
    if (count > 0)
        (void)POPs; // the value of the expression is not used
    PUTBACK;
    FREETMPS;
    LEAVE;
    // The scope is closed; only now may a C++ exception leave. An error object
    // is not asked for its truth, since overloading could run code outside
    // any eval.
    SV* error = ERRSV;
    if (SvROK(error) || SvTRUE(error))
        throw PerlError();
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

void PerlEvaluator::Interpreter::setText(const std::string& text) {
    dTHXa(handle);
    GV* glob = gv_fetchpvs("main::string", GV_ADD, SVt_PV);
    SV* value = GvSVn(glob);
    if (needsFreshScalar(value)) {
        GvSV(glob) = newSV(0);
        SvREFCNT_dec(value);
        value = GvSV(glob);
    }
    // Byte for byte, without the UTF-8 flag: the text is data, never source.
    // Setting keeps a flag that an earlier rule left on, so it is cleared.
    sv_setpvn(value, text.data(), text.size());
    SvUTF8_off(value);
}

std::string PerlEvaluator::Interpreter::resultText() {
    dTHXa(handle);
    SV* value = get_sv("main::string", 0);
    if (value == nullptr || !SvOK(value))
        return {};
    // Reading a tied scalar or an object with overloaded stringification runs
    // Perl code outside any eval; such a result counts as a failed rule.
    if (SvGMAGICAL(value) || SvAMAGIC(value))
        throw PerlError();
    STRLEN length = 0;
    const char* bytes = SvPV(value, length);
    return std::string(bytes, strnlen(bytes, length));
}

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
    m_interpreter = std::make_unique<Interpreter>();
    m_interpreter->start();
}

PerlEvaluator::~PerlEvaluator() {
    m_interpreter->stop();
    PERL_SYS_TERM();
}

bool PerlEvaluator::isRunning() const {
    return m_interpreter->running;
}

void PerlEvaluator::EvalSubstitution(std::string& text, std::string rule) {
    // A NUL would cut the rule short inside Perl's formatter and leave a
    // different program than the one in the file.
    if (!m_interpreter->running || rule.find('\0') != std::string::npos)
        throw PerlError();
    PERL_SET_CONTEXT(m_interpreter->handle);
    dTHXa(m_interpreter->handle);

    m_interpreter->setText(text);
    SV* source = newSV(0);
    // The rule is the user's own Perl code; "%s" keeps a % in it literal.
    sv_setpvf(source, "($string =~ %s)", rule.c_str());
    try {
        m_interpreter->EvalExpression(source);
    } catch (...) {
        SvREFCNT_dec(source);
        throw;
    }
    SvREFCNT_dec(source);
    text = m_interpreter->resultText();
}

} // namespace quorvane
