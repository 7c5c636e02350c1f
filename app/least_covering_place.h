#pragma once

#include <initializer_list>

class QWidget;
class ControlPanel;

namespace zynt {

// Places window where it covers the least of the visible others and never
// the panel's run controls, as the editor and the check window open.
void PlaceCoveringLeast(QWidget& window, const ControlPanel& panel,
                        std::initializer_list<const QWidget*> others);

}  // namespace zynt
