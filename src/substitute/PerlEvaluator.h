#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace quorvane {

// Raised when a rule does not compile or dies while it runs. A rule that
// does not compile carries Perl's own reason, for a user who must mend it.
class PerlError : public std::exception {
public:
    PerlError() = default;
    explicit PerlError(std::string reason) : m_reason(std::move(reason)) {}
    const char* what() const noexcept override { return "the Perl rule failed"; }
    // Perl's message, without its line end; empty when Perl gave none.
    const std::string& reason() const { return m_reason; }

private:
    std::string m_reason;
};

class EmbeddedPerl; // the running interpreter; its type stays in PerlEvaluator.cpp

// A substitution rule compiled by PerlEvaluator::compileSubstitution, ready
// to be applied to any number of texts without compiling again. Owned by
// whoever compiled it; it may outlive the evaluator, but is then inert.
class CompiledRule {
public:
    CompiledRule(CompiledRule&&) noexcept;
    CompiledRule& operator=(CompiledRule&&) noexcept;
    ~CompiledRule();

private:
    friend class PerlEvaluator;
    friend class EmbeddedPerl;
    struct Code; // Perl's code reference, released in the interpreter that made it
    explicit CompiledRule(std::unique_ptr<Code> code);

    std::unique_ptr<Code> m_code;
};

// The program's one embedded Perl interpreter. It applies a user's
// substitution rule (Perl source such as s/&/ and /g) to a text held in the
// package scalar $string of package main. Package variables and subroutines
// that a rule leaves behind stay for later rules; the interpreter lives for
// the whole run.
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

    // Compiles `rule` once, as the body of `$string =~ RULE`. Compile-time
    // code in the rule (BEGIN blocks, named subroutine definitions) takes
    // effect now, once; nothing else of the rule runs. Throws PerlError when
    // the rule does not compile.
    CompiledRule compileSubstitution(const std::string& rule);

    // Joins each run of two or more consecutive plain substitutions among
    // `rules` (one s/// with no code in it, as isPlainSubstitution says;
    // `sources` are the rules' texts, in the same order) into one Perl
    // subroutine, which applyRulesInTurn then calls instead of one per rule.
    // Nothing changes but the speed: such a rule runs nothing when compiled,
    // so compiling it a second time does nothing either.
    void joinPlainRules(std::span<const std::string> sources, std::span<CompiledRule> rules);

    // Applies `rule` to `text` (UTF-8 bytes, handed to Perl as a plain byte
    // string) and replaces `text` with what the rule left in $string, up to
    // its first NUL. The text is data and is never compiled. Throws PerlError
    // when the rule fails; `text` is then unchanged.
    void EvalSubstitution(std::string& text, const CompiledRule& rule);

    // Applies `rules` to `text` in order, each as EvalSubstitution would.
    // A rule that fails leaves the text as it was before it; `onFailure` is
    // then called with its index, once Perl has finished with it, and the
    // next rule runs. Cheaper per rule than one EvalSubstitution each.
    void applyRulesInTurn(std::string& text, std::span<const CompiledRule> rules,
                          const std::function<void(std::size_t)>& onFailure);

    // False when the interpreter could not be started; every compilation
    // then raises PerlError.
    bool isRunning() const;

private:
    std::shared_ptr<EmbeddedPerl> m_perl; // compiled rules watch it weakly
};

} // namespace quorvane
