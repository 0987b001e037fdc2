#pragma once
// Programs run as a user runs them: a command line through the shell, its output
// (standard output and error together) and its exit code.
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

// One shell word, quoted.
inline std::string ShellQuote(const std::string& s)
{
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The program and its arguments as one command line that also captures standard error.
inline std::string CommandLine(const std::string& program, const std::vector<std::string>& args)
{
    std::string command = ShellQuote(program);
    for (const std::string& a : args) command += " " + ShellQuote(a);
    return command + " 2>&1";
}

// Reads a started command to its end; its exit code (-1 when it did not exit), output appended.
inline int FinishCommand(FILE* pipe, std::string& output)
{
    if (!pipe) return -1;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a command to its end.
inline int RunCommand(const std::string& command, std::string& output)
{
    output.clear();
    return FinishCommand(popen(command.c_str(), "r"), output);
}
