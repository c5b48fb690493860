/*
 * Prints lists page by page on the program's printer, or into a PDF file when that printer cannot
 * print. The list functions feed one routine that draws the heading, the rows and the closing
 * lines, working in centimetres. Text widths come from a shared label in frmAcerca that copies the
 * printer's current font, so the font has to be set before anything is measured. A document may be
 * left open for a further list; a PDF that replaces the printer then stays in place until the
 * document ends or a list fails.
 */
#include "core/ImprimirListas.h"

#include "core/CursorEspera.h"
#include "core/modErrores.h"
#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/modFormatos.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/frmAcerca.h"
#include "platform/Errores.h"
#include "platform/dao/Dao.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "platform/settings/Configuracion.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace brv {
namespace {

// Space kept between a right-aligned list text and its column's right edge.
constexpr double HuecoDerechaLista = 0.2;
// Lowest top of a printed row, from the bottom of the printable area.
constexpr double MargenInferior = 2;
// Right limit of the columns and of the date and page texts.
constexpr double MargenDerecho = 1;
// Left edge of the heading's subtitles and company lines.
constexpr double MargenTextosCabecera = 1;

// Width of the text in the font the printer has at this moment. Measuring before a change of size
// or weight would misplace centred and right-aligned texts.
double medir(const QString& texto)
{
    PrepararMedidaTexto(texto);
    return frmAcerca::instancia().eti.Width();
}

// The printer's font as it was before a list, put back after success and failure alike so that the
// list's font does not leak into later printing.
struct FuenteGuardada {
    QString nombre;
    double tamano;
    bool negrita, subrayada;
    explicit FuenteGuardada(const SuperficieImpresion& p)
        : nombre(p.fuenteNombre()), tamano(p.fuenteTamano()), negrita(p.fuenteNegrita()),
          subrayada(p.fuenteSubrayada())
    {
    }
    void reponer(SuperficieImpresion& p) const
    {
        p.setFuenteNombre(nombre);
        p.setFuenteTamano(tamano);
        p.setFuenteNegrita(negrita);
        p.setFuenteSubrayada(subrayada);
    }
};

// Prints the texts of one row (or the headers) at height y from the left
// edge; a column whose right edge passes the right limit is left out with
// every later one.
void imprimirColumnas(SuperficieImpresion& p, const ListaImprimible& lista, const QStringList& textos, double y,
                      double hueco)
{
    const double limite = p.ancho() - MargenDerecho;
    double x = 0;
    for (int j = 0; j < lista.columnas.size(); ++j) {
        const ColumnaLista& columna = lista.columnas[j];
        p.setPosicion(x, y);
        const double w = columna.ancho / TwipsPorCentimetro;
        x += w;
        // On a page 19 cm wide the limit is 18: columns of 10, 6 and 3 cm end at 10, 16 and 19, so
        // the third is not printed.
        if (x > limite)
            break;
        const QString texto = j < textos.size() ? textos[j] : QString();
        // Here x is already the column's right edge. With the edge at 10, a text 1.5 wide and a
        // gap of 0.2, printing starts at 8.3.
        if (columna.alineacion == Alineacion::Derecha)
            p.setX(x - medir(texto) - hueco);
        p.imprimir(texto);
    }
}

// Leaves the printer in the list's font, neither bold nor underlined, which the rows that follow
// rely on.
void imprimirCabecera(const ListaImprimible& lista, const QString& titulo, int pagina, const QString& subtitulo1,
                      const QString& subtitulo2, const QStringList& lineasEmpresa, double hueco)
{
    SuperficieImpresion& p = ImpresoraPrograma();
    const double ancho = p.ancho();
    p.setFuenteNombre(lista.fuente);
    // Half as large again, rounded down: a 9 point list gets a 13 point title.
    p.setFuenteTamano(std::floor(lista.tamanoFuente * 1.5));
    p.setFuenteNegrita(true);
    p.setFuenteSubrayada(true);

    const double anchoTitulo = medir(titulo);
    p.imprimir(QString());
    // The left edge is cut to whole centimetres: a 6 cm title on a 19 cm page starts at 6, not
    // 6.5.
    p.setX(std::trunc((ancho - anchoTitulo) / 2));
    p.imprimir(titulo);
    p.imprimir(QString());

    p.setFuenteTamano(lista.tamanoFuente);
    p.setFuenteSubrayada(false);
    for (const QString& linea : lineasEmpresa) {
        p.setX(MargenTextosCabecera);
        p.imprimir(linea);
    }

    // Read once, because the subtitle on the left and the date on the right must share the same
    // height.
    const double y1 = p.y();
    p.setPosicion(MargenTextosCabecera, y1);
    p.imprimir(subtitulo1);
    const QString fecha = QStringLiteral("Fecha: ") + Hoy().toString(QStringLiteral("dd-MM-yyyy"));
    p.setPosicion(ancho - medir(fecha) - MargenDerecho, y1);
    p.imprimir(fecha);

    // A point is 20 twips, so 30 twips per point moves down one and a half font heights: 300
    // twips, about 0.53 cm, at 10 points.
    const double y2 = y1 + lista.tamanoFuente * 30 / TwipsPorCentimetro;
    p.setPosicion(MargenTextosCabecera, y2);
    p.imprimir(subtitulo2);
    const QString textoPagina = QStringLiteral("Página: ") + QString::number(pagina);
    p.setPosicion(ancho - medir(textoPagina) - MargenDerecho, y2);
    p.imprimir(textoPagina);

    p.setFuenteNegrita(false);
    p.imprimir(QString());
    p.setFuenteSubrayada(true);

    const double y3 = y2 + lista.tamanoFuente * 35 / TwipsPorCentimetro;
    imprimirColumnas(p, lista, lista.titulos(), y3, hueco);
    p.setFuenteSubrayada(false);
}

// The callers fill this by position, so a change in the order of the fields must be made there
// too.
struct OpcionesImpresion {
    bool soloSeleccionados = false;
    double hueco = HuecoDerechaLista;
    bool lineasEmpresa = false;
};

// The company lines of the heading, from the open company's record.
QStringList lineasDeEmpresa(bool pedidas)
{
    // The company database is opened just when the lines are wanted.
    return pedidas ? LineasCabeceraEmpresa(LeerDatosCabeceraEmpresa(AbrirBaseDatosEmpresaAbierta())) : QStringList();
}

// The list document that went to a PDF file because the program's printer
// cannot print: it stays the program's printer from the call that starts the
// document to the one that ends it.
std::optional<ImpresoraProgramaEnPdf>& listaEnPdf()
{
    static std::optional<ImpresoraProgramaEnPdf> pdf;
    return pdf;
}

void imprimir(const ListaImprimible& lista, const QString& titulo, const OpcionesImpresion& op,
              const QString& subtitulo1, const QString& subtitulo2, const QString& cierre1, const QString& cierre2,
              bool terminarDocumento, bool cabeceraPrimeraPagina)
{
    // The choice of a PDF is made at the start of a document. A list that continues an open one
    // stays on the same output.
    if (!listaEnPdf() && !ImpresoraPrograma().documentoAbierto())
        if (auto pdf = PdfSiFaltaImpresora(ImpresoraPrograma(),
                                           titulo.trimmed().isEmpty() ? QStringLiteral("Listado") : titulo.trimmed()))
            listaEnPdf().emplace(std::move(*pdf));
    CursorEspera espera;
    // Taken after the possible change to PDF, so that the reference and the saved font belong to
    // the surface that gets printed on.
    SuperficieImpresion& p = ImpresoraPrograma();
    const FuenteGuardada guardada(p);
    try {
        const QStringList empresa = lineasDeEmpresa(op.lineasEmpresa);
        int pagina = 1;
        // Without a heading the list goes on from the current height of the page. The count still
        // starts at 1, so the next page is headed as page 2.
        if (cabeceraPrimeraPagina) {
            imprimirCabecera(lista, titulo, pagina, subtitulo1, subtitulo2, empresa, op.hueco);
        } else {
            p.setFuenteNombre(lista.fuente);
            p.setFuenteTamano(lista.tamanoFuente);
            p.setFuenteNegrita(false);
            p.setFuenteSubrayada(false);
        }
        const double limite = p.alto() - MargenInferior;
        double y = p.y();
        for (const FilaLista& fila : lista.filas) {
            // Skipped rows take up no height.
            if (op.soloSeleccionados && !fila.seleccionada)
                continue;
            const double alto = fila.alto / TwipsPorCentimetro;
            // The row's height is added before the test. With a limit of 25, a row 0.5 high after
            // y = 24.8 would land at 25.3, so it moves to a new page and y restarts below the new
            // heading.
            y += alto;
            if (y > limite) {
                ++pagina;
                p.nuevaPagina();
                imprimirCabecera(lista, titulo, pagina, subtitulo1, subtitulo2, empresa, op.hueco);
                y = p.y() + alto;
            }
            imprimirColumnas(p, lista, fila.textos, y, op.hueco);
        }
        if (!cierre1.isEmpty())
            p.imprimir(cierre1);
        if (!cierre2.isEmpty())
            p.imprimir(cierre2);
        // Thrown inside the try, so a failed end takes the same path as a failed row: font
        // restored, PDF dropped, error shown.
        if (terminarDocumento && !p.terminarDocumento())
            throw ErrorNumerado(482, QStringLiteral("Error de impresora: el documento no se pudo terminar"));
        guardada.reponer(p);
    } catch (const std::exception& e) {
        // The font goes back first, because p may be the PDF surface, which the reset below
        // removes as the program's printer.
        guardada.reponer(p);
        // A file half written is not left behind.
        listaEnPdf().reset();
        MostrarError(e);
        return;
    }
    // When the document is to continue, the PDF stays the program's printer for the next list.
    if (terminarDocumento && listaEnPdf()) {
        listaEnPdf()->terminar();
        listaEnPdf().reset();
    }
}

} // namespace

bool HayImpresoras()
{
    return HayImpresorasInstaladas();
}

void AvisarSinImpresoras()
{
    Mensaje(QStringLiteral("No existe ninguna impresora instalada en este equipo."), Botones::Aceptar,
            Icono::Informacion);
}

QString RutaEnImpresiones(const QString& nombre)
{
    // The folder is created on demand, so callers need not prepare it.
    QDir carpeta(RutaEnDatos(QStringLiteral("Impresiones")));
    carpeta.mkpath(QStringLiteral("."));
    return carpeta.filePath(nombre);
}

QString RutaPdfImpresion(const QString& documento)
{
    // The name "x" is a placeholder used to get at the folder; no such file is made.
    const QDir carpeta = QFileInfo(RutaEnImpresiones(QStringLiteral("x"))).dir();
    // A name a file system takes: no separators or reserved characters.
    QString base = documento;
    // "Factura 12/3" becomes "Factura 12-3".
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        base.replace(c, QLatin1Char('-'));
    QString ruta = carpeta.filePath(base + QStringLiteral(".pdf"));
    // Tries " (2)", " (3)" and so on until a name is free. The file is not created here, so two
    // calls before the first file is written give the same path.
    for (int n = 2; QFileInfo::exists(ruta); ++n)
        ruta = carpeta.filePath(base + QStringLiteral(" (%1).pdf").arg(n));
    return ruta;
}

QString TextoImpresoEnPdf(const QString& ruta, const QString& sinImpresora)
{
    return (sinImpresora.isEmpty() ? QString() : sinImpresora + QLatin1Char('\n'))
           + QStringLiteral("Se ha guardado la impresión en el archivo:\n") + QDir::toNativeSeparators(ruta);
}

// One path uses the single-file text, up to three are listed by name, and from four on the message
// gives the count and the folder of the first path, which assumes that they share it.
QString TextoImpresoEnPdf(const QStringList& rutas, const QString& sinImpresora)
{
    if (rutas.size() == 1)
        return TextoImpresoEnPdf(rutas.front(), sinImpresora);
    constexpr int kNombrados = 3;
    QString texto = sinImpresora.isEmpty() ? QString() : sinImpresora + QLatin1Char('\n');
    if (rutas.size() <= kNombrados) {
        texto += QStringLiteral("Se han guardado las impresiones en los archivos:");
        for (const QString& ruta : rutas)
            texto += QLatin1Char('\n') + QDir::toNativeSeparators(ruta);
        return texto;
    }
    // The number is filled in before the path is joined on, so a "%1" inside a path is left alone.
    return texto + QStringLiteral("Se han guardado %1 impresiones en archivos de la carpeta:\n").arg(rutas.size())
           + QDir::toNativeSeparators(QFileInfo(rutas.front()).absolutePath());
}

// An empty reason means the printer can be used, and no value comes back; otherwise the caller
// gets a free file path together with the reason to show.
std::optional<PdfEnLugarDeImpresora> PdfSiFaltaImpresora(const SuperficieImpresion& impresora,
                                                         const QString& documento)
{
    QString motivo = impresora.impresoraAusente();
    if (motivo.isEmpty())
        return std::nullopt;
    return PdfEnLugarDeImpresora{RutaPdfImpresion(documento), std::move(motivo)};
}

void AvisarImpresoEnPdf(const PdfEnLugarDeImpresora& pdf, const QString& titulo)
{
    Mensaje(TextoImpresoEnPdf(pdf.ruta, pdf.sinImpresora), Botones::Aceptar, Icono::Informacion, titulo);
}

// Members are initialised in the order the class declares them, so pdf_ has to be declared before
// anterior_, whose initialiser reads pdf_.ruta. The former printer is held in anterior_ until
// terminar.
ImpresoraProgramaEnPdf::ImpresoraProgramaEnPdf(PdfEnLugarDeImpresora pdf, QString titulo)
    : pdf_(std::move(pdf)), titulo_(std::move(titulo)),
      anterior_(FijarImpresoraPrograma(SuperficieImpresion::EnPdf(pdf_.ruta)))
{
}

// Puts the former printer back even when the caller left early without calling terminar.
ImpresoraProgramaEnPdf::~ImpresoraProgramaEnPdf()
{
    terminar();
}

// True when the file exists and the user has been told where it is. A document still open counts
// as abandoned: it is cancelled and gives false.
bool ImpresoraProgramaEnPdf::terminar()
{
    if (terminada_)
        return false;
    // Set first, so the destructor's call after an explicit one does not install the already
    // moved-out anterior_.
    terminada_ = true;
    SuperficieImpresion& pdf = ImpresoraPrograma();
    // Remembered before the cancel, since the result below depends on the state found here.
    const bool abierto = pdf.documentoAbierto();
    if (abierto)
        pdf.cancelarDocumento();
    // The former printer is back before the message appears; the pdf reference must not be used
    // from here on.
    FijarImpresoraPrograma(std::move(anterior_));
    if (abierto || !QFileInfo::exists(pdf_.ruta))
        return false;
    AvisarImpresoEnPdf(pdf_, titulo_);
    return true;
}

// Each call overwrites the one shared label, so read its width before preparing another text.
void PrepararMedidaTexto(const QString& texto)
{
    const SuperficieImpresion& p = ImpresoraPrograma();
    EtiquetaMedida& eti = frmAcerca::instancia().eti;
    eti.FontName = p.fuenteNombre();
    eti.FontSize = p.fuenteTamano();
    eti.FontBold = p.fuenteNegrita();
    eti.FontUnderline = p.fuenteSubrayada();
    eti.Caption = texto;
}

QStringList LineasCabeceraEmpresa(const DatosCabeceraEmpresa& d)
{
    // The setting must be exactly "Si"; other values leave the line out.
    const auto si = [](const char* clave) {
        return LeerConfiguracion(QStringLiteral("Opciones"), QString::fromLatin1(clave)) == QLatin1String("Si");
    };
    const QString dos = QStringLiteral("  ");
    QStringList lineas;
    if (si("RazonSocialCabeceraEmpresa"))
        lineas << d.razonSocial;
    if (si("DomicilioCabeceraEmpresa"))
        lineas << d.domicilio;
    // The separators stay when a part is empty: with no postcode the line begins with two spaces.
    if (si("PoblacionCabeceraEmpresa"))
        lineas << d.codigoPostal + dos + d.poblacion + dos + d.provincia;
    if (si("TelefonoCabeceraEmpresa"))
        lineas << QStringLiteral("Tlf: ") + d.telefono1 + dos + QStringLiteral("Fax: ") + d.fax;
    if (si("NIFCabeceraEmpresa"))
        lineas << QStringLiteral("NIF/CIF: ") + d.nif;
    return lineas;
}

DatosCabeceraEmpresa LeerDatosCabeceraEmpresa(dao::Database& bd)
{
    DatosCabeceraEmpresa d;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("Datos Empresa"), dao::dbOpenTable);
    // Just the first record is read; an empty table leaves the fields blank.
    if (!rs.Eof()) {
        const auto campo = [&rs](const char* nombre, std::optional<int> tipo = std::nullopt) {
            return FormatearValor(rs(QString::fromUtf8(nombre)), tipo);
        };
        d.razonSocial = campo("Razon Social");
        d.domicilio = campo("Domicilio");
        d.codigoPostal = campo("Codigo Postal", 99);
        d.poblacion = campo("Poblacion");
        d.provincia = campo("Provincia");
        d.telefono1 = campo("Telefono 1");
        d.fax = campo("Fax");
        d.nif = campo("NIF");
    }
    rs.Close();
    return d;
}

void ImprimirLista(const ListaImprimible& lista, const QString& titulo, bool soloSeleccionados,
                   const QString& subtitulo1, const QString& subtitulo2, const QString& cierre1,
                   const QString& cierre2, bool terminarDocumento, bool cabeceraPrimeraPagina,
                   bool lineasEmpresa)
{
    imprimir(lista, titulo, {soloSeleccionados, HuecoDerechaLista, lineasEmpresa}, subtitulo1, subtitulo2, cierre1,
             cierre2, terminarDocumento, cabeceraPrimeraPagina);
}

void ImprimirListaAuxiliar(const ListaImprimible& rejilla, const QString& titulo, const QString& subtitulo1,
                           const QString& subtitulo2, const QString& cierre1, const QString& cierre2,
                           bool terminarDocumento, bool cabeceraPrimeraPagina)
{
    // Prints all rows, selected or not, without company lines, and right-aligned texts end at the
    // column's edge.
    imprimir(rejilla, titulo, {false, 0, false}, subtitulo1, subtitulo2, cierre1, cierre2, terminarDocumento,
             cabeceraPrimeraPagina);
}

// Draws on whatever the program's printer is now, without the change to PDF, and does not restore
// the font.
void ImprimirCabeceraLista(const ListaImprimible& lista, const QString& titulo, int pagina,
                           const QString& subtitulo1, const QString& subtitulo2, bool lineasEmpresa)
{
    imprimirCabecera(lista, titulo, pagina, subtitulo1, subtitulo2, lineasDeEmpresa(lineasEmpresa),
                     HuecoDerechaLista);
}

void ImprimirCabeceraRejilla(const ListaImprimible& rejilla, const QString& titulo, int pagina,
                             const QString& subtitulo1, const QString& subtitulo2)
{
    // The gap of 0 matches ImprimirListaAuxiliar, so headers and rows line up.
    imprimirCabecera(rejilla, titulo, pagina, subtitulo1, subtitulo2, {}, 0);
}

} // namespace brv
