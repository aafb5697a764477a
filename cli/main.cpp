// vededa-find [OPTION]... MODE QUERY [WORDLIST]: the word search from the
// command line, running the same search as the window and writing each match
// to stdout. The program is the vededa_cli library (cli/FindProgram.h), which
// the tests link too.

#include "cli/FindProgram.h"

int main(int argc, char** argv)
{
    return vededa::cli::findMain(argc, argv);
}
