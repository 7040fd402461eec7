#pragma once

#include <exception>
#include <memory>
#include <string>

namespace quorvane {

// Raised when a rule does not compile or dies while it runs. Only the fact
// that something went wrong matters to callers; Perl's message is not kept.
class PerlError : public std::exception {};

// The program's one embedded Perl interpreter. It applies a user's
// substitution rule (Perl source such as s/&/ and /g) to a text held in the
// package scalar $string. Package variables and subroutines that a rule
// leaves behind stay for later rules; the interpreter lives for the whole run.
//
// Only one evaluator may ever exist in a process: libperl's process-wide
// set-up runs once. Constructing a second one throws std::logic_error.
// All calls must come from one thread.
class PerlEvaluator {
public:
    PerlEvaluator();
    ~PerlEvaluator();

    PerlEvaluator(const PerlEvaluator&) = delete;
    PerlEvaluator& operator=(const PerlEvaluator&) = delete;

    // Applies `rule` to `text` (UTF-8 bytes, handed to Perl as a plain byte
    // string) and replaces `text` with what the rule left in $string, up to
    // its first NUL. The text is data and is never compiled. Throws PerlError
    // when the rule fails; `text` is then unchanged.
    void EvalSubstitution(std::string& text, std::string rule);

    // False when the interpreter could not be started; every evaluation then
    // raises PerlError.
    bool isRunning() const;

private:
    struct Interpreter; // keeps Perl's types out of this header
    std::unique_ptr<Interpreter> m_interpreter;
};

} // namespace quorvane
