#pragma once
// What the tax types and discount grid windows keep of the record window:
// the reduced toolbar "guardar", "cancelar", "ayuda" and "salir", with
// "guardar" and "cancelar" enabled by the first change and disabled once
// the window shows what is stored; the window closes itself at its first
// activation when its load failed; and closing with unsaved changes asks
// whether to save them (a save that does not go through keeps the window
// open with what was typed).

#include <QString>
#include <QWidget>

class QToolBar;

namespace brv {

class VentanaGuardarSalir : public QWidget {
public:
    QToolBar* toolFichero = nullptr;

    bool Modificado() const { return modificado_; }
    bool CargaCorrecta() const { return cargaCorrecta_; }

    // The toolbar's command by its key.
    void on_toolFichero_buttonClicked(const QString& clave);
    // Each time the window becomes the active one.
    void activar();

protected:
    struct Textos {
        QString titulo;        // the caption, which titles the closing question
        QString pregunta;      // the closing question
        const char* guardar;   // the tooltips of "guardar", "cancelar" and "salir"
        const char* cancelar;
        const char* salir;
    };
    VentanaGuardarSalir(const QString& nombre, const Textos& textos, QWidget* padre);

    // The save (true when everything is stored) and "cancelar" of the window.
    virtual bool guardar() = 0;
    virtual void cancelar() = 0;
    // What an activation does once the load went well.
    virtual void alActivar() {}

    // A change typed: the first one enables "guardar" and "cancelar".
    void alCambiar();
    // The window shows what is stored: nothing modified, the two buttons off.
    void sinCambios();
    int cargando_ = 0; // the window is filling its own fields
    bool cargaCorrecta_ = false;
    bool modificado_ = false;

    void closeEvent(QCloseEvent* evento) override;

private:
    Textos textos_;
};

} // namespace brv
