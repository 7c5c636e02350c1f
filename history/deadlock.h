#pragma once

#include <string>
#include <vector>

#include "machine.h"
#include "run_record.h"

namespace zynt {

// Why a waiting unit's partner will never answer.
enum class WaitCause {
    PartnerFinished,  // the partner stands on its end mark
    PartnerWaits,     // ПУ0 waits itself, on another link
    BothSend,         // both sides send on the same link
    BothReceive,      // both sides receive on the same link
};

// One unit that waits for ever.
struct DeadlockWait {
    int unit = 0;
    Word address = 0;     // the slot it stands on
    std::string command;  // its command text, as the program table shows it
    int partner = 0;      // the unit it waits for
    WaitCause cause = WaitCause::PartnerFinished;
    bool partnerHasProgram = true;  // for PartnerFinished: false when its column is empty
    // For PartnerWaits: whom the partner waits for, and on which command.
    int partnerPartner = 0;
    std::string partnerCommand;
    std::string reason;  // the whole line, e.g. "ПУ0 ждёт ПУ1 (адрес 4, команда I1): …"
    bool operator==(const DeadlockWait&) const = default;
};

// The machine stood still after tick `tick` and nothing can change any more:
// one entry per unit that has not reached its end mark, in unit order.
struct Deadlock {
    Tick tick = 0;
    std::vector<DeadlockWait> waits;
};

// Explains a machine that stands still after tick t: every unit not on its
// end mark holds on an exchange command.
Deadlock Diagnose(const Machine& m, Tick t);
// "ПУ" and the unit number, as the diagnosis and the picture name a unit.
std::string UnitName(int u);

// "Взаимная блокировка на такте N:", the line before the waits' reasons.
std::string DeadlockTitle(Tick t);
// The title, then one reason a line.
std::vector<std::string> DeadlockLines(const Deadlock& deadlock);
// The same lines joined by line ends, without one after the last.
std::string DeadlockText(const Deadlock& deadlock);

}  // namespace zynt
