#pragma once
// The toolbar pictures of the machine output commands, drawn in code.
#include <QIcon>

namespace kelvara {

enum class MachineIcon { CncSettings, CncFiles, Export };

QIcon MakeMachineIcon(MachineIcon which);

}  // namespace kelvara
