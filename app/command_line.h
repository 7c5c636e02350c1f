#pragma once

#include <QString>
#include <QStringList>

namespace zynt {

// What the command line of zynt asks for: "zynt [ФАЙЛ]", "--help",
// "--version"; "--" ends the options.
struct CommandLine {
    enum class Request { Open, Help, Version, BadUsage };
    Request request = Request::Open;
    QString file;   // empty: start without a file
    QString error;  // why the usage is bad
};

// args: the arguments after the program's name.
CommandLine ParseCommandLine(const QStringList& args);

// Answers every request but Open on the standard streams and returns the
// exit status: 0, or 64 for bad usage.
int Answer(const CommandLine& line);

QString HelpText();

}  // namespace zynt
