#pragma once
// What the logic needs of the main window: its caption and the visibility of
// its menus and toolbars, reached by the controls' names. The shell's main
// window implements it and installs itself in MenusVentanaPrincipal.

#include <QString>

namespace brv {

class MenusPrincipales {
public:
    virtual ~MenusPrincipales() = default;
    virtual QString Caption() const = 0;
    virtual void setCaption(const QString& texto) = 0;
    // Shows or hides the menu or toolbar of that name; throws ErrorNumerado
    // when the window has no control of that name.
    virtual void setVisibleControl(const QString& nombre, bool visible) = 0;
    // Closes the program without the exit question, its other exit steps
    // (the automatic backup among them) running as usual, and starts it
    // again: after a company was created. False when the window cannot.
    virtual bool ReiniciarPrograma() { return false; }
    // Closes the program the same way without starting it again: after a
    // saved configuration was loaded, which takes effect at the next start.
    // False when the window cannot.
    virtual bool SalirPrograma() { return false; }
};

} // namespace brv
