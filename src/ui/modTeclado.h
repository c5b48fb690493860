#pragma once
// The on-screen keyboard's rules, apart from its window: the 47 keys, caps,
// delete and clear, the physical keys and the password mask.
//
// A space typed on the physical keyboard is only a blank in the text: the
// window takes every physical key before its buttons, so the space can never
// press the button that has the focus, and the next Accept is obeyed.

#include <QString>
#include <QStringList>

namespace brv {

// Key captions by index: 0 is "Espacio", then the five rows left to right.
const QStringList& TeclasTeclado();
inline constexpr int kNumTeclas = 47;

// What a physical character asks the keyboard to do.
enum class AccionTeclado { Ninguna, Borrar, Aceptar, Cancelar };

class EstadoTeclado {
public:
    QString texto;
    bool mayusculas = false;

    // modelo "1": password (masked); "2": starts from textoInicial; else empty.
    void Abrir(const QString& modelo, const QString& textoInicial);
    bool EsContrasena() const { return contrasena_; }

    // A screen key: index 0 a blank, any other its caption, lower case
    // unless caps is pressed.
    void PulsarTecla(int indice);
    void Borrar();
    void Limpiar() { texto.clear(); }
    // Caps Lock on the physical keyboard flips the caps button.
    void CambiarMayusculas() { mayusculas = !mayusculas; }
    // A physical character: backspace, Enter and Escape ask for their
    // action; any other printable character (a space too) is appended as
    // typed; other control characters are ignored.
    AccionTeclado TeclaFisica(QChar caracter);
    // One "*" per character.
    QString Mascara() const { return QString(texto.size(), QLatin1Char('*')); }

private:
    bool contrasena_ = false;
};

} // namespace brv
