#!/usr/bin/perl
# Interim check of a rule file against a table of cases, until the program's
# own SubstitutionSet can run the same table in a gtest. Each rule is loaded
# and applied the way the program does it: only lines starting with a
# lowercase "s", whole (without the line end), evaluated as
# ($string =~ RULE) on the package variable $string, rejected when the trial
# on an empty text leaves an error.
#
# usage: check_pronunciation_rules_interim.pl RULE-FILE CASES.tsv
use strict;
use warnings;

# Evaluated here, away from the lexicals below, as the embedded interpreter
# sees only $string.
sub applyRule {
    no strict;
    no warnings;
    $main::string = $_[1];
    eval "($_[0] =~ $_[2])";
    return $@ ? undef : $main::string;
}

sub evalRule { return applyRule('$string', @_); }

my ($ruleFile, $caseFile) = @ARGV;
die "usage: $0 RULE-FILE CASES.tsv\n" unless defined $caseFile;

my @rules;
my $failures = 0;
open(my $rules, '<:raw', $ruleFile) or die "cannot open $ruleFile: $!\n";
while (my $line = <$rules>) {
    $line =~ s/\r?\n\z//;
    next unless $line =~ /^s/;
    if (length($line) > 1022) {
        print "rule longer than the 1022 characters the program reads: $line\n";
        ++$failures;
    }
    if (!defined evalRule('', $line)) {
        print "rule does not pass the program's trial: $line\n  $@";
        ++$failures;
        next;
    }
    push @rules, $line;
}
close($rules);

my $cases = 0;
open(my $table, '<:raw', $caseFile) or die "cannot open $caseFile: $!\n";
while (my $line = <$table>) {
    $line =~ s/\r?\n\z//;
    next if $line =~ /^#/;
    my ($input, $expected) = split(/\t/, $line, -1);
    next unless defined $expected;
    ++$cases;
    my $text = $input;
    for my $rule (@rules) {
        my $result = evalRule($text, $rule);
        if (!defined $result) {
            print "rule fails on \"$input\": $rule\n";
            ++$failures;
            next;
        }
        $text = $result;
    }
    if ($text ne $expected) {
        print "\"$input\"\n  expected \"$expected\"\n  got      \"$text\"\n";
        ++$failures;
    }
}
close($table);

print scalar(@rules), " rules, $cases cases, $failures failures\n";
exit($failures == 0 ? 0 : 1);
