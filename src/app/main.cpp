#include "CPromptApp.h"
#include "substitute/PerlEvaluator.h"

// The application object comes first and the Perl interpreter second; at
// exit they go in the reverse order, so the interpreter outlives every rule.
static quorvane::CPromptApp theApp;
static quorvane::PerlEvaluator thePerlEvaluator;

int main(int argc, char* argv[]) {
    return theApp.InitInstance(argc, argv, thePerlEvaluator);
}
