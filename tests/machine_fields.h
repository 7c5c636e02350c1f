#pragma once

// Every field of the machine, for tests that compare two machines one field
// at a time so that a failure names the field: COMPARE(field) for each.
// The program table is left to the caller.
#define ZYNT_FOR_EACH_MACHINE_FIELD(COMPARE) \
    COMPARE(PC)                              \
    COMPARE(Acc)                             \
    COMPARE(Mem)                             \
    COMPARE(InReg)                           \
    COMPARE(OutReg)                          \
    COMPARE(InReg0)                          \
    COMPARE(OutReg0)                         \
    COMPARE(ModeColor)                       \
    COMPARE(Code)                            \
    COMPARE(CodeEnd)                         \
    COMPARE(ErrorText)                       \
    COMPARE(OutLight0)                       \
    COMPARE(InLight0)                        \
    COMPARE(OutLight)                        \
    COMPARE(InLight)                         \
    COMPARE(OutFlag0)                        \
    COMPARE(InFlag0)                         \
    COMPARE(ChanText)                        \
    COMPARE(InstrText)                       \
    COMPARE(InputLine)                       \
    COMPARE(InputRest.text())                \
    COMPARE(InputRest.position())            \
    COMPARE(ReadPhase)                       \
    COMPARE(WritePhase)                      \
    COMPARE(ScreenLines)                     \
    COMPARE(ClockCount)                      \
    COMPARE(TickCount)                       \
    COMPARE(CommandCount)                    \
    COMPARE(CountersShown)                   \
    COMPARE(RunMode)                         \
    COMPARE(FileName)                        \
    COMPARE(PanelVisible)
