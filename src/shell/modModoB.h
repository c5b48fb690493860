#pragma once
// The switch of the second document series (the "Notas" documents): stored
// in "Opciones\ModoB" ("Si" or "No"), held in ModoBActivo during the run.
// It shows or hides the twelve menu items of the series, nothing else:
// every notes document stays in every list, figure, statistic and closing
// whatever the switch says.
//
// The switch is an ordinary option a user can see: the command
// "mnuUtiModoB" (Utilidades, right of the general options) opens its window
// frmModoB, and Ctrl+Shift+F10 is a shortcut to that command.

namespace brv {

// Whether the window opens ticked: "Opciones\ModoB" exactly "Si".
bool ModoBMarcado();
// Stores the switch ("Si" or "No"), sets ModoBActivo and shows or hides the
// twelve menu items.
void GuardarModoB(bool activo);

} // namespace brv
