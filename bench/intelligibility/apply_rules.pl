#!/usr/bin/perl
# Applies a rule file to every line of standard input the way the program
# does: only lines starting with a lowercase "s" are rules, each evaluated as
# ($string =~ RULE) on the package variable $string, in file order; a rule
# that fails leaves the text as it was. Lines are "ID<TAB>TEXT"; the ID is kept.
#
# usage: apply_rules.pl RULE-FILE < lines
use strict;
use warnings;

sub evalRule {
    no strict;
    no warnings;
    $main::string = $_[0];
    eval "(\$string =~ $_[1])";
    return $@ ? undef : $main::string;
}

my ($ruleFile) = @ARGV;
die "usage: $0 RULE-FILE < lines\n" unless defined $ruleFile;
open(my $in, '<:raw', $ruleFile) or die "cannot open $ruleFile: $!\n";
my @rules;
while (my $line = <$in>) {
    $line =~ s/\r?\n\z//;
    next unless $line =~ /^s/;
    if (defined evalRule('', $line)) {
        push @rules, $line;
    } else {
        warn "left out, does not compile: $line\n";
    }
}
close($in);

binmode(STDIN, ':raw');
binmode(STDOUT, ':raw');
while (my $line = <STDIN>) {
    $line =~ s/\r?\n\z//;
    my ($id, $text) = split(/\t/, $line, 2);
    next unless defined $text;
    for my $rule (@rules) {
        my $result = evalRule($text, $rule);
        $text = $result if defined $result;
    }
    print "$id\t$text\n";
}
