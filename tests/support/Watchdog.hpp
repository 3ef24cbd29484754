#pragma once
#include <string>

namespace korvane::testing {

// A shell command that runs `command`, one simple command (its standard output stays the caller's),
// in the background and, should it still
// be running after `seconds`, writes every thread's stack to the test's standard error with gdb
// and kills it: a hung game then tells where it hung instead of running out the test's time.
// The command's exit status is kept (137 when it was killed).
inline std::string underWatchdog(const std::string& command, int seconds) {
    const std::string s = std::to_string(seconds);
    return command + " & game=$!; "
           "( i=0; while [ $i -lt " + s + " ]; do kill -0 $game 2>/dev/null || exit 0; sleep 1; i=$((i+1)); done; "
           "echo \"korvane still running after " + s + " s; its threads:\" >&2; "
           "gdb -p $game -batch -ex 'thread apply all bt' </dev/null >&2 2>&1 || echo 'no gdb to show them' >&2; "
           "kill -9 $game 2>/dev/null ) >/dev/null & "
           "wait $game";
}

}  // namespace korvane::testing
