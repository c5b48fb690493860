/*
 * Builds the Spanish texts of a record window and holds its rules for unsaved changes, keys and
 * codes. PalabrasRegistro::Para inflects the words around a noun once, and the message functions
 * join those pieces in order, relying on the blank that ends each. Leaving a record goes through
 * PreguntarGuardarCambiosFichero, which asks the user, lets DecidirGuardar turn the answer into a
 * decision, and then saves, stays or clears the state flags. Of these functions, only that one
 * shows a dialog.
 */
#include "ui/LogicaFichero.h"

#include "core/Dialogos.h"

namespace brv {

PalabrasRegistro PalabrasRegistro::Para(const QString& sustantivo, Genero genero, Numero numero)
{
    // Every piece ends in a blank so that callers can join them without adding any. Feminine
    // singular "serie" gives "serie ", "de la ", "una ", "la ", "primera ", "mostrada ", "ultima "
    // and "nueva ". Dropping a blank here would run words together in the messages, and would make
    // the document texts cut a letter off the noun.
    const bool fem = genero == Genero::Femenino;
    const bool pl = numero == Numero::Plural;
    // Adjective ending: o/a, os/as.
    const QString fin = QString(fem ? QStringLiteral("a") : QStringLiteral("o")) + (pl ? QStringLiteral("s ") : QStringLiteral(" "));
    PalabrasRegistro p;
    p.Sustantivo = sustantivo + QLatin1Char(' ');
    if (pl) {
        p.ArticuloDel = fem ? QStringLiteral("de las ") : QStringLiteral("de los ");
        p.ArticuloUn = fem ? QStringLiteral("unas ") : QStringLiteral("unos ");
        p.ArticuloEl = fem ? QStringLiteral("las ") : QStringLiteral("los ");
        p.Primer = QStringLiteral("primer") + fin;
    } else {
        p.ArticuloDel = fem ? QStringLiteral("de la ") : QStringLiteral("del ");
        p.ArticuloUn = fem ? QStringLiteral("una ") : QStringLiteral("un ");
        p.ArticuloEl = fem ? QStringLiteral("la ") : QStringLiteral("el ");
        // "primer cliente", "primera serie": the masculine singular drops its ending.
        p.Primer = fem ? QStringLiteral("primera ") : QStringLiteral("primer ");
    }
    p.Mostrado = QStringLiteral("mostrad") + fin;
    p.Ultimo = QStringLiteral("ultim") + fin;
    p.Nuevo = QStringLiteral("nuev") + fin;
    return p;
}

TextosBoton TextosBotonFichero(const QString& clave, const PalabrasRegistro& p)
{
    // For the masculine noun "cliente", "guardar" gives "Guarda los datos del cliente actual en
    // disco." and "eliminar" gives "Elimina el cliente mostrado actualmente." The hints that end
    // with the noun keep its trailing blank.
    const QString guarda = QStringLiteral("Guarda los datos ");
    const QString muestra = QStringLiteral("Muestra los datos ");
    if (clave == QLatin1String("guardar"))
        return {QStringLiteral("Guardar"), QStringLiteral("Guardar (Ctrl+G)"),
                guarda + p.ArticuloDel + p.Sustantivo + QStringLiteral("actual en disco.")};
    if (clave == QLatin1String("cancelar"))
        return {QStringLiteral("Cancelar"), QStringLiteral("Cancelar (Ctrl+C)"),
                QStringLiteral("Cancela el proceso de añadir o modificar ") + p.ArticuloUn + p.Sustantivo};
    // This key is compared as UTF-16 because of its ñ, which a Latin-1 view of UTF-8 source bytes
    // would read as two characters and never match.
    if (clave == QStringLiteral("añadir"))
        return {QStringLiteral("Añadir"), QStringLiteral("Añadir (Ctrl+D)"),
                QStringLiteral("Permite añadir ") + p.ArticuloUn + p.Sustantivo + QStringLiteral("nuevo.")};
    if (clave == QLatin1String("eliminar"))
        return {QStringLiteral("Eliminar"), QStringLiteral("Eliminar (Ctrl+M)"),
                QStringLiteral("Elimina ") + p.ArticuloEl + p.Sustantivo + p.Mostrado + QStringLiteral("actualmente.")};
    if (clave == QLatin1String("primero"))
        return {QStringLiteral("Primero"), QStringLiteral("Primero (Ctrl+Mayus+flecha izq.)"),
                muestra + p.ArticuloDel + p.Primer + p.Sustantivo + QStringLiteral("del fichero.")};
    if (clave == QLatin1String("anterior"))
        return {QStringLiteral("Anterior"), QStringLiteral("Anterior (Ctrl+flecha izq.)"),
                muestra + p.ArticuloDel + p.Sustantivo + QStringLiteral("anterior.")};
    if (clave == QLatin1String("siguiente"))
        return {QStringLiteral("Siguiente"), QStringLiteral("Siguiente (Ctrl+flecha der.)"),
                muestra + p.ArticuloDel + QStringLiteral("siguiente ") + p.Sustantivo};
    if (clave == QLatin1String("ultimo"))
        return {QStringLiteral("Ultimo"), QStringLiteral("Ultimo (Ctrl+Mayus+flecha der.)"),
                muestra + p.ArticuloDel + p.Ultimo + p.Sustantivo + QStringLiteral("del fichero.")};
    if (clave == QLatin1String("actualizar"))
        return {QStringLiteral("Actualizar"), QStringLiteral("Actualizar (Ctrl+Z)"), QStringLiteral("Actualizar.")};
    if (clave == QLatin1String("buscar"))
        return {QStringLiteral("Buscar"), QStringLiteral("Buscar (Ctrl+B)"), QStringLiteral("Buscar.")};
    if (clave == QLatin1String("duplicar"))
        return {QStringLiteral("Duplicar"), QStringLiteral("Duplicar"),
                guarda + p.ArticuloDel + p.Sustantivo + QStringLiteral("actual con otro código.")};
    if (clave == QLatin1String("ayuda"))
        return {QStringLiteral("Ayuda"), QStringLiteral("Ayuda (F1)"), QStringLiteral("Ayuda.")};
    if (clave == QLatin1String("salir"))
        return {QStringLiteral("Salir"), QStringLiteral("Salir (Ctrl+S)"),
                QStringLiteral("Cierra esta ventana y vuelve al menu principal.")};
    // An unknown key, including the "" that marks a separator, gives three empty texts.
    return {};
}

QString PreguntaGuardarCompuesta(const PalabrasRegistro& p)
{
    // The article opens the sentence, so its first letter is raised: "la " becomes "La ". An empty
    // article is left alone, as it has no first character.
    QString el = p.ArticuloEl;
    if (!el.isEmpty())
        el[0] = el[0].toUpper();
    return el + p.Sustantivo + QStringLiteral("actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
}

QString PreguntaGuardarDatos(const PalabrasRegistro& p)
{
    return QStringLiteral("¿Guardar los datos ") + p.ArticuloDel + p.Sustantivo + QStringLiteral("actual?");
}

QString ConfirmarEliminacion(const PalabrasRegistro& p, const QString& codigo, const QString& nombre)
{
    // The noun goes on the first line, the code and name on the second, as in "43 - Name".
    return QStringLiteral("Confirma la eliminación ") + p.ArticuloDel + p.Sustantivo + QLatin1Char('\n') + codigo
           + QStringLiteral(" - ") + nombre;
}

QString NoEncontrado(const PalabrasRegistro& p, const QString& codigo)
{
    return QStringLiteral("No se encontró ") + p.ArticuloEl + p.Sustantivo + QStringLiteral(" con código ") + codigo;
}

QString FilaNoEncontrada(const PalabrasRegistro& p, const QString& codigo, const QString& nombre)
{
    return QStringLiteral("No se encontró ") + p.ArticuloEl + p.Sustantivo + codigo + QStringLiteral(" - ") + nombre;
}

QString SinCodigosLibres(const PalabrasRegistro& p)
{
    // The adjective comes last here, so its blank is trimmed to put the full stop right after it:
    // "un cliente nuevo."
    return QStringLiteral("No quedan códigos libres para ") + p.ArticuloUn + p.Sustantivo + p.Nuevo.trimmed()
           + QLatin1Char('.');
}

QString CodigoDemasiadoLargo(int largo, bool numerico)
{
    return QStringLiteral("El código no puede tener más de %1 %2.")
        .arg(largo)
        .arg(numerico ? QStringLiteral("cifras") : QStringLiteral("caracteres"));
}

QString PedirCodigoNuevo(const PalabrasRegistro& p)
{
    return QStringLiteral("Introduzca el código ") + p.ArticuloDel + p.Nuevo + p.Sustantivo;
}

QString YaExisteCodigo(const PalabrasRegistro& p)
{
    return QStringLiteral("Ya existe ") + p.ArticuloUn + p.Sustantivo + QStringLiteral("con ese código.");
}

QString ImposibleEliminar(const PalabrasRegistro& p)
{
    return QStringLiteral("Imposible eliminar ") + p.ArticuloEl + p.Sustantivo + QStringLiteral("con este código.");
}

QString CodigoPermiso(const QString& area, Operacion operacion)
{
    // The operation's numeric value is appended to the area, so area "C7" with value 2 gives
    // "C72". Renumbering Operacion would therefore change which rights are asked for.
    return area + QString::number(static_cast<int>(operacion));
}

bool EstadoFichero::cambiar()
{
    // True is returned only on the step from untouched to modified, so a caller can react once and
    // not at each keystroke. A record being added is already unsaved and is not marked as modified
    // as well.
    if (EnAlta || Modificado)
        return false;
    Modificado = true;
    return true;
}

bool HayQuePreguntar(const EstadoFichero& e) { return e.pendiente(); }

DecisionGuardar DecidirGuardar(const EstadoFichero& e, RespuestaGuardar respuesta)
{
    // With nothing pending the answer is ignored and the caller goes on. Otherwise Cancelar, or
    // any value outside the enum, ends in Quedarse, the choice that loses nothing.
    if (!HayQuePreguntar(e))
        return DecisionGuardar::Seguir;
    switch (respuesta) {
    case RespuestaGuardar::Si: return DecisionGuardar::GuardarYSeguir;
    case RespuestaGuardar::No: return DecisionGuardar::Seguir;
    case RespuestaGuardar::Cancelar: break;
    }
    return DecisionGuardar::Quedarse;
}

bool PreguntarGuardarCambiosFichero(EstadoFichero& e, const QString& pregunta, const QString& titulo,
                                    const std::function<bool()>& guardar)
{
    // The result means "stay": true tells the caller to give up what it was about to do, false to
    // go ahead. With nothing pending, no dialog appears and `guardar` is not called.
    if (!HayQuePreguntar(e))
        return false;
    const Respuesta r = Mensaje(pregunta, Botones::SiNoCancelar, Icono::Pregunta, titulo);
    // Anything but a clear yes or no counts as cancelling, so an unexpected answer cannot discard
    // the changes.
    const RespuestaGuardar respuesta = r == Respuesta::Si   ? RespuestaGuardar::Si
                                       : r == Respuesta::No ? RespuestaGuardar::No
                                                            : RespuestaGuardar::Cancelar;
    switch (DecidirGuardar(e, respuesta)) {
    case DecisionGuardar::Quedarse:
        return true;
    case DecisionGuardar::GuardarYSeguir:
        // A save that did not go through keeps the user on what he typed.
        if (!guardar())
            return true;
        break;
    case DecisionGuardar::Seguir:
        break;
    }
    // Reached after a successful save and also after a "no". Clearing both flags in the second
    // case marks the typed changes as given up, so the same question does not come back for them.
    e.EnAlta = e.Modificado = false;
    return false;
}

AccionTecla AccionDeTecla(int tecla, Qt::KeyboardModifiers modificadores)
{
    // F1 and F12 act whatever modifiers are held, because they are tested before the modifiers are
    // looked at.
    if (tecla == Qt::Key_F1)
        return AccionTecla::Ayuda;
    if (tecla == Qt::Key_F12)
        return AccionTecla::Lista;
    // The keypad flag is removed so that arrows carrying it still match. What remains must be
    // exactly Ctrl, or Ctrl with Shift: Ctrl+Left goes to the previous record, Ctrl+Shift+Left to
    // the first, and Ctrl+Shift+G does nothing.
    const Qt::KeyboardModifiers m = modificadores & ~Qt::KeypadModifier;
    if (m == Qt::ControlModifier) {
        switch (tecla) {
        case Qt::Key_G: return AccionTecla::Guardar;
        case Qt::Key_C: return AccionTecla::Cancelar;
        case Qt::Key_D: return AccionTecla::Anadir;
        case Qt::Key_M: return AccionTecla::Eliminar;
        case Qt::Key_Left: return AccionTecla::Anterior;
        case Qt::Key_Right: return AccionTecla::Siguiente;
        case Qt::Key_Z: return AccionTecla::Actualizar;
        case Qt::Key_B: return AccionTecla::Buscar;
        case Qt::Key_S: return AccionTecla::Salir;
        default: break;
        }
    } else if (m == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (tecla == Qt::Key_Left)
            return AccionTecla::Primero;
        if (tecla == Qt::Key_Right)
            return AccionTecla::Ultimo;
    }
    return AccionTecla::Ninguna;
}

bool CodigoNumerico(const QString& codigo)
{
    // An empty code needs its own test, since the loop would find no offending character and
    // accept it. Signs, blanks and decimal points are refused, so "12" passes while "-12" and "1
    // 2" do not; the length is not checked.
    if (codigo.isEmpty())
        return false;
    for (QChar c : codigo)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace brv
