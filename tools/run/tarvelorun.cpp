// tarvelo-run: the host application that loads the module and plays it.
#include <cstdio>

#include "tovrunner.h"
#include "tovrunoptions.h"

int main(int argc, char** argv)
{
    TOVRunOptions options;
    std::string message;
    const int parsed = TOVRunOptions::Parse(argc, argv, options, message);
    // This is a successful end: the message goes to stdout and no runner is built.
    if (parsed == TOVRunOptions::PARSE_EXIT) {
        std::fputs(message.c_str(), stdout);
        return 0;
    }
    if (parsed == TOVRunOptions::PARSE_ERROR) {
        std::fputs(message.c_str(), stderr);
        // The empty test must come first, because back() on an empty string is undefined.
        if (!message.empty() && message.back() != '\n') std::fputc('\n', stderr);
        return TOVRunner::RUN_SETUP;
    }
    TOVRunner runner(options);
    return runner.Run();
}
