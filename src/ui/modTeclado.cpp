/*
 * Keeps the text being typed and applies screen and physical keys to it. Screen keys arrive as
 * indexes into the caption list and follow the caps state; physical characters are appended as
 * they come, whatever that state is. Abrir sets the text and the password mode but leaves caps as
 * it was.
 */
#include "ui/modTeclado.h"

namespace brv {

const QStringList& TeclasTeclado()
{
    static const QStringList teclas = [] {
        QStringList t{QStringLiteral("Espacio")};
        // The last letter of the third row takes two UTF-8 bytes, so the rows are decoded before
        // being split into keys.
        const char* filas[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL\xC3\x91", "ZXCVBNM,.-", "<>'/()"};
        for (const char* f : filas)
            for (QChar c : QString::fromUtf8(f))
                t << QString(c);
        return t;
    }();
    return teclas;
}

void EstadoTeclado::Abrir(const QString& modelo, const QString& textoInicial)
{
    contrasena_ = modelo == QLatin1String("1");
    texto = modelo == QLatin1String("2") ? textoInicial : QString();
}

void EstadoTeclado::PulsarTecla(int indice)
{
    if (indice < 0 || indice >= TeclasTeclado().size())
        return;
    const QString c = indice == 0 ? QStringLiteral(" ") : TeclasTeclado().at(indice);
    texto += mayusculas ? c : c.toLower();
}

void EstadoTeclado::Borrar()
{
    if (texto.size() < 2)
        texto.clear();
    else
        texto.chop(1);
}

AccionTeclado EstadoTeclado::TeclaFisica(QChar c)
{
    switch (c.unicode()) {
    case 8:
        // The deletion is done here; the returned action only tells the caller about it.
        Borrar();
        return AccionTeclado::Borrar;
    case 13:
        return AccionTeclado::Aceptar;
    case 27:
        return AccionTeclado::Cancelar;
    default:
        // Other control characters (Tab and the like) type nothing.
        if (c.unicode() >= 32)
            texto += c;
        return AccionTeclado::Ninguna;
    }
}

} // namespace brv
