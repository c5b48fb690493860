/*
 * Prints the header section of a document from a stored print format, and holds the helpers that
 * cut long texts into rows. ImprimirCabeceraDocumento reads the format and its elements, opens the
 * company and document records, draws the picture and then takes one of two routes: elements drawn
 * directly on the page surface through CabeceraEnPagina, or placed on a PaginaTicket whose
 * finished job goes to ImprimirTicket. Both routes get their field texts from TextoCampoCabecera.
 * One flag, reached through cabeceraEnCurso, refuses a header started while another is still
 * printing.
 */
#include "printing/CabeceraDocumento.h"

#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/modFormatos.h"
#include "platform/print/Superficie.h"
#include "platform/settings/Configuracion.h"
#include "printing/CamposDocumento.h"
#include "printing/ControlImpresora.h"
#include "printing/ImprimirDocumento.h"
#include "printing/PaginaTicket.h"
#include "schema/ClasesDocumento.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace brv {
namespace {

// Line pitch of a wrapped memo, in centimetres per point of the font size.
constexpr double PasoLineaMemo = 28.0 / 567.0;

// A ticket page needs as many rows as its lowest element: verticals 1.2, 3 and 7.6 give 8. Values
// that are not finite or reach a million are passed over, since a double too large for an int has
// no defined conversion.
int filasPagina(const std::vector<ElementoImpresion>& elementos)
{
    int filas = 1;
    for (const ElementoImpresion& e : elementos)
        if (std::isfinite(e.vertical) && e.vertical < 1e6)
            filas = std::max(filas, int(std::nearbyint(e.vertical)));
    return filas;
}

// The format's picture is drawn when the header goes to a page printer.
bool vaAImpresoraDePagina(bool ticket, bool segunda)
{
    if (!ticket)
        return true;
    const ClavesImpresoraTicket c = ClavesImpresoraTicket::De(segunda);
    const QString conexion = LeerConfiguracion(QStringLiteral("OpcionesTPV"), c.conexion);
    // With no connection stored, the printer model is tested in its place.
    if (conexion.isEmpty())
        return EsConexionWindows(LeerConfiguracion(QStringLiteral("OpcionesTPV"), c.modelo));
    return conexion.size() <= 9 || EsConexionWindows(conexion);
}

// Holds references only, so the surface and the records must outlive it.
class CabeceraEnPagina {
public:
    CabeceraEnPagina(SuperficieImpresion& s, const RegistrosCabecera& r) : s_(s), r_(r) {}

    void imprimir(const ElementoImpresion& e)
    {
        s_.setPosicion(e.horizontal, e.vertical);
        // An element without a font name or size keeps what the surface already had, so the order
        // of the elements can change how they look. Colour and styles are set afresh for each one.
        if (!e.fuente.isEmpty())
            s_.setFuenteNombre(e.fuente);
        if (e.tamano > 0)
            s_.setFuenteTamano(e.tamano);
        s_.setColor(ColorQtImpresion(e.color));
        s_.setFuenteNegrita(e.negrita);
        s_.setFuenteCursiva(e.cursiva);
        s_.setFuenteSubrayada(e.subrayado);

        QString texto;
        if (e.campo == QLatin1String("Texto Fijo")) {
            texto = e.texto;
        } else if (e.campo == QStringLiteral("Línea")) {
            s_.dibujarLinea(e.horizontal, e.vertical, e.finHorizontal, e.finVertical);
        } else if (e.campo == QLatin1String("Cuadro") || e.campo == QLatin1String("Cuadro Sombreado")) {
            s_.dibujarCuadro(e.horizontal, e.vertical, e.finHorizontal, e.finVertical, ColorQtImpresion(e.color),
                             e.campo == QLatin1String("Cuadro Sombreado"));
        } else {
            const TextoCampo t = TextoCampoCabecera(r_, e.campo);
            if (t.memo) {
                imprimirMemo(e, t.texto);
                return;
            }
            texto = t.texto;
        }
        // Lines and boxes reach this call with an empty text; a memo has already returned, because
        // its pieces are placed one by one.
        colocar(e, texto, e.vertical);
    }

private:
    void colocar(const ElementoImpresion& e, const QString& texto, double y)
    {
        // For right alignment the element's horizontal marks where the text ends, so the start
        // moves left by the measured width. The measure depends on the current font, which
        // imprimir must have set before.
        double x = e.horizontal;
        if (e.alineacion == QLatin1String("Derecha"))
            x -= FactorDerechaImpresion * s_.anchoTexto(texto);
        s_.setPosicion(x, y);
        s_.imprimir(texto);
    }

    void imprimirMemo(const ElementoImpresion& e, const QString& texto)
    {
        // Piece k goes k line pitches below the element: at 10 points the pitch is 10 * 28 / 567,
        // about 0.49 cm, so the third piece lies about 0.99 cm down.
        const QStringList piezas = PartirTextoMemo(texto, CaracteresLineaPartida());
        for (int k = 0; k < piezas.size(); ++k)
            colocar(e, piezas[k], e.vertical + k * e.tamano * PasoLineaMemo);
    }

    SuperficieImpresion& s_;
    const RegistrosCabecera& r_;
};

bool& cabeceraEnCurso()
{
    static bool b = false;
    return b;
}

// Used for refusals before printing starts: the same text goes back to the caller and to
// AnotarFalloImpresion.
ResultadoImpresion fallo(const QString& error)
{
    ResultadoImpresion r;
    r.error = error;
    AnotarFalloImpresion(QStringLiteral("cabecera de documento"), error);
    return r;
}

} // namespace

QStringList PartirTextoMemo(const QString& texto, int ancho)
{
    // At least one character must leave the text on each turn, or the loop would not end.
    const int w = std::max(ancho, 1);
    QStringList piezas;
    QString resto = texto;
    while (resto.size() > w) {
        // "uno dos tres" at width 6 gives "uno ", "dos " and "tres". Joined again, the pieces are
        // the original text, and an empty text gives one empty piece.
        const qsizetype blanco = resto.left(w).lastIndexOf(QLatin1Char(' '));
        const qsizetype corte = blanco >= 0 ? blanco + 1 : w;
        piezas << resto.left(corte);
        resto = resto.mid(corte);
    }
    piezas << resto;
    return piezas;
}

QStringList PartirDescripcion(const QString& texto, int caracteres, double ancho,
                              const std::function<double(const QString&)>& medir, double anchoCaracter)
{
    if (!std::isfinite(ancho))
        return PartirTextoMemo(texto, caracteres);
    const qsizetype n = std::max(caracteres, 1);
    // Twenty characters of at most 0.3 cm need 6 cm at the worst, so in a 7 cm column they go out
    // whole without calling medir.
    if (anchoCaracter > 0 && texto.size() <= n && double(texto.size()) * anchoCaracter <= ancho)
        return {texto};
    QStringList filas;
    QString resto = texto;
    for (;;) {
        if (resto.size() <= n && medir(resto) <= ancho) {
            filas << resto;
            return filas;
        }
        // The longest start within the characters that fits the column.
        qsizetype cabe = 1, hasta = std::min(resto.size(), n);
        if (medir(resto.left(hasta)) <= ancho) {
            cabe = hasta;
        } else {
            // cabe is a start that fits, or the single character granted regardless; hasta is one
            // that does not. With ten characters of which five fit, the pair goes 1/10, 5/10, 5/7,
            // 5/6 and stops. This relies on a longer start never measuring less.
            while (cabe + 1 < hasta) {
                const qsizetype medio = (cabe + hasta) / 2;
                if (medir(resto.left(medio)) <= ancho)
                    cabe = medio;
                else
                    hasta = medio;
            }
        }
        // Reached when what is left is a single character wider than the column: it is printed
        // anyway, which ends the loop.
        if (cabe >= resto.size()) {
            filas << resto;
            return filas;
        }
        // Unlike PartirTextoMemo, a blank in first place is no cutting point here: the row takes
        // the whole start that fits.
        const qsizetype blanco = resto.left(cabe).lastIndexOf(QLatin1Char(' '));
        const qsizetype corte = blanco > 0 ? blanco + 1 : cabe;
        filas << resto.left(corte);
        resto = resto.mid(corte);
    }
}

double AnchoCaracterMayor(const std::function<double(const QString&)>& medir)
{
    double mayor = 0;
    for (const QString& c : {QStringLiteral("W"), QStringLiteral("M"), QStringLiteral("@"), QStringLiteral("%"),
                             QStringLiteral("—"), QStringLiteral("Æ"), QStringLiteral("Œ")})
        mayor = std::max(mayor, medir(c));
    // A widest sample of 0.40 answers 0.50. If medir answers 0 the result is 0, which
    // PartirDescripcion takes as no width given.
    return mayor * 1.25;
}

double AnchoColumnaDescripcion(double horizontal, double vertical, double alto, const std::vector<ValorEnFila>& otros,
                               double anchoPagina)
{
    constexpr double Hueco = 0.15;
    // A description at 3 cm on a 19 cm page, with a value starting at 12 cm on its row, gets 12 -
    // 3 - 0.15 = 8.85 cm. A value starting at 3.1 cm would leave less than nothing, so the width
    // stops at 0.
    double limite = anchoPagina > horizontal ? anchoPagina : std::numeric_limits<double>::infinity();
    for (const ValorEnFila& v : otros)
        if (std::fabs(v.vertical - vertical) < alto && v.inicio > horizontal + 0.01)
            limite = std::min(limite, v.inicio);
    return std::isfinite(limite) ? std::max(limite - horizontal - Hueco, 0.0) : limite;
}

ResultadoImpresion ImprimirCabeceraDocumento(qint32 codigoFormato, qint32 numeroDocumento, bool segundaImpresora,
                                             bool cabeceraReducida, SuperficieImpresion* pagina)
{
    // This refusal must come before the guard below exists, or its destructor would clear the flag
    // of the header still printing.
    if (cabeceraEnCurso())
        return fallo(QStringLiteral("Ya se está imprimiendo una cabecera."));
    cabeceraEnCurso() = true;
    // Clears the flag on every way out, exceptions included; otherwise one failed header would
    // block all later ones.
    struct Fin {
        ~Fin() { cabeceraEnCurso() = false; }
    } fin;

    dao::Database& bd = BaseDatosEmpresaAbierta;
    std::optional<FormatoImpresion> formato;
    std::vector<ElementoImpresion> elementos;
    try {
        formato = LeerFormatoImpresion(bd, codigoFormato);
        if (!formato)
            return fallo(TextoFaltaFormato(QString(), codigoFormato));
        elementos = LeerElementosFormato(bd, codigoFormato, QStringLiteral("Cabecera"));
    } catch (const ErrorNumerado& e) {
        return fallo(e.descripcion());
    }
    // The format's picture: a relative name is taken from the data folder,
    // never from the folder the program happens to run in.
    const QString archivoImagen =
        formato->archivoImagen.isEmpty() ? QString() : RutaEnDatos(formato->archivoImagen);

    // A document that is not found does not stop the printing: fixed texts and company names still
    // come out, and its own fields print empty.
    const RegistrosCabecera r = AbrirRegistrosCabecera(formato->fichero, formato->ticket, numeroDocumento);

    ResultadoImpresion resultado;
    try {
        SuperficieImpresion& s = pagina ? *pagina : ImpresoraPrograma();
        // A picture that is absent or cannot be decoded is left out, and the elements print
        // without it.
        if (vaAImpresoraDePagina(r.ticket, segundaImpresora) && !archivoImagen.isEmpty()
            && QFileInfo(archivoImagen).isFile()) {
            const QImage imagen(archivoImagen);
            if (!imagen.isNull())
                s.dibujarImagen(imagen, formato->horizontalImagen, formato->verticalImagen);
        }
        // A format with no header elements counts as printed, with zero lines, not as a failure.
        if (elementos.empty()) {
            resultado.abierta = true;
            return resultado;
        }
        if (!r.ticket) {
            CabeceraEnPagina cabecera(s, r);
            for (const ElementoImpresion& e : elementos) {
                cabecera.imprimir(e);
                ++resultado.lineas;
            }
            resultado.abierta = true;
            return resultado;
        }
        PaginaTicket paginaTicket(filasPagina(elementos));
        for (const ElementoImpresion& e : elementos)
            paginaTicket.Colocar(
                ElementoTicketDe(e, e.campo == QLatin1String("Texto Fijo") ? e.texto : TextoCampoCabecera(r, e.campo).texto));
        // Without a header record both stay null and reach the ticket job as number 0 and an
        // invalid date.
        const QVariant numero = r.cabecera ? (*r.cabecera)(QStringLiteral("Numero")) : QVariant();
        const QVariant fecha = r.cabecera && r.cabecera->hasField(QStringLiteral("Fecha"))
                                   ? (*r.cabecera)(QStringLiteral("Fecha"))
                                   : QVariant();
        return ImprimirTicket(ImpresoraTicket::De(segundaImpresora),
                              paginaTicket.Trabajo(cabeceraReducida, numero.toLongLong(), fecha.toDateTime()), &s);
    } catch (const ErrorNumerado& e) {
        // The count of elements drawn before the error stays in the answer.
        resultado.error = e.descripcion();
        AnotarFalloImpresion(QStringLiteral("cabecera de documento"), resultado.error);
        return resultado;
    }
}

} // namespace brv
