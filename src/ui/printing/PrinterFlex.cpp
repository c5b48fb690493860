/*
 * Prints a grid with optional headings and a closing text on a chosen printer, the program's
 * printer or a PDF that stands in for it. ImprimirFlexGrid picks the surface and looks after its
 * state and its errors; imprimir then sets the orientation, prints the headings, copies the grid
 * into a table object, draws it and adds the closing text. Positions on the surface are in
 * centimetres while grid and table sizes are in twips, so values are converted wherever the two
 * meet.
 */
#include "ui/printing/PrinterFlex.h"

#include "core/Dialogos.h"
#include "core/ImprimirListas.h"
#include "core/modErrores.h"
#include "platform/Errores.h"
#include "platform/print/Superficie.h"
#include "ui/printing/RejillaFlex.h"
#include "ui/printing/SalidaImpresora.h"

#include <QPrinter>

#include <cmath>

namespace brv {
namespace {

constexpr double DosCm = 1134;
constexpr double UnCm = 567;
// The space below the heading lines, and each of the two steps above the
// closing line.
constexpr double Hueco = 250;


QColor colorRgb(quint32 valor)
{
    // Red is in the lowest byte: 0x0000FF gives red and 0xFF0000 gives blue.
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

// A size of 0 means none was chosen.
int puntos(int tamano) { return tamano == 0 ? 8 : tamano; }

// The printed width of a text in the surface's current font, in twips: its
// widest line.
double anchoImpreso(const SuperficieImpresion& p, const QStringList& lineas)
{
    double ancho = 0;
    for (const QString& linea : lineas)
        ancho = std::max(ancho, p.anchoTexto(linea));
    return ancho * TwipsPorCentimetro;
}

// The surface's font and colour, put back when a print ends.
struct EstadoSuperficie {
    QString fuente;
    double tamano;
    bool negrita, subrayada;
    QColor color;
    explicit EstadoSuperficie(const SuperficieImpresion& p)
        : fuente(p.fuenteNombre()), tamano(p.fuenteTamano()), negrita(p.fuenteNegrita()),
          subrayada(p.fuenteSubrayada()), color(p.colorTexto())
    {
    }
    void reponer(SuperficieImpresion& p) const
    {
        p.setFuenteNombre(fuente);
        p.setFuenteTamano(tamano);
        p.setFuenteNegrita(negrita);
        p.setFuenteSubrayada(subrayada);
        p.setColorTexto(color);
    }
};

} // namespace

std::optional<int> AlineacionTabla(int a)
{
    // Each run of three grid codes shares one table alignment, so 4 gives 1 and 7 gives 2. Code 9
    // counts as 0, and any other code gives no value, which leaves the table column's alignment as
    // it was.
    if (a >= 0 && a <= 2)
        return 0;
    if (a >= 3 && a <= 5)
        return 1;
    if (a >= 6 && a <= 8)
        return 2;
    if (a == 9)
        return 0;
    return std::nullopt;
}

FuenteCelda ObtenerFuenteCelda(const RejillaFlex& rejilla, int fila, int columna)
{
    // The table gets its own copy of the font, so later changes to the grid's cell do not reach
    // it.
    return std::make_shared<const QFont>(rejilla.Celda(fila, columna).fuente);
}

void LlenarTablaDesdeGrid(clsTablePrint& t, const RejillaFlex& g, double ancho)
{
    const int fijas = g.FixedRows();
    t.setHasFooter(false);
    // The fixed rows become the table's header, so body row k is grid row fijas + k throughout.
    t.setRows(g.Rows() - fijas);
    t.setCols(g.Cols());
    // A grid without fixed rows still gets one header row, for which no text is set here.
    t.setHeaderRows(std::max(fijas, 1));
    t.LineThickness = g.GridLineWidth;
    t.HeaderLineThickness = 2 * g.GridLineWidth;
    t.RowHeightMin = g.RowHeightMin;
    t.FooterRowHeightMin = g.RowHeightMin;
    t.HeaderRowHeightMin = g.RowHeightMin;
    t.CellXOffset = 60;
    t.CellYOffset = 30;
    t.CenterMergedHeader = false;
    t.ResizeCellsToPicHeight = true;
    t.PrintHeaderOnEveryPage = true;

    // The total width of every column, fixed rows or not, so a grid without
    // fixed rows is fitted too.
    double total = 0;
    for (int j = 0; j < g.Cols(); ++j) {
        total += g.ColWidth(j);
        if (const auto a = AlineacionTabla(g.ColAlignment(j)))
            t.setColAlignment(j, *a);
    }

    for (int i = 0; i < fijas; ++i) {
        for (int j = 0; j < g.Cols(); ++j) {
            // The bold is set on a copy, leaving the grid's own font unchanged.
            QFont negrita = g.Celda(i, j).fuente;
            negrita.setBold(true);
            t.setHeaderFont(i, j, std::make_shared<const QFont>(negrita));
            t.setHeaderText(i, j, g.TextMatrix(i, j));
        }
        t.setMergeHeaderRow(i, g.MergeRow(i));
    }

    for (int j = 0; j < g.Cols(); ++j) {
        for (int k = 0; k < g.Rows() - fijas; ++k) {
            const CeldaRejilla& celda = g.Celda(fijas + k, j);
            t.setFontMatrix(k, j, ObtenerFuenteCelda(g, fijas + k, j));
            if (!celda.imagen.isNull())
                t.setPictureMatrix(k, j, celda.imagen);
            t.setTextMatrix(k, j, celda.texto);
            // Row merging belongs to the whole row, so it is set once, during the first column's
            // pass.
            if (j == 0)
                t.setMergeRow(k, g.MergeRow(fijas + k));
        }
        // With a width to fill, each column keeps its share of the total: widths 1000 and 3000
        // fitted to 8000 become 2000 and 6000. A negative width, or columns adding up to zero,
        // keeps the grid's widths and avoids dividing by zero.
        t.setColWidth(j, ancho > 0 && total > 0 ? g.ColWidth(j) / total * ancho : g.ColWidth(j));
        t.setMergeCol(j, g.MergeCol(j));
        t.setMergeHeaderCol(j, g.MergeCol(j));
    }
}

void PrinterFlex::ImprimirEncabezados(SuperficieImpresion& p)
{
    const double anchoPagina = p.ancho() * TwipsPorCentimetro;
    p.imprimir(QString());
    if (!TextEncabezado1.isEmpty()) {
        p.setFuenteTamano(puntos(SizeEncabezado1));
        p.setColorTexto(colorRgb(ColorEncabezado1));
        p.setFuenteNegrita(true);
        p.setFuenteSubrayada(true);
        // The text is measured with the surface's current font, so size and bold must be set
        // before this line.
        p.setX(CentimetrosDeTwips(std::floor((anchoPagina - anchoImpreso(p, {TextEncabezado1})) / 2)));
        p.imprimir(TextEncabezado1);
        // The second heading does not set these itself and would otherwise come out bold and
        // underlined.
        p.setFuenteNegrita(false);
        p.setFuenteSubrayada(false);
    }
    if (!TextEncabezado2.isEmpty()) {
        p.setFuenteTamano(puntos(SizeEncabezado2));
        // The replacement works on a copy, so the stored heading keeps its line ends; both CRLF
        // and LF then split cleanly.
        const QStringList lineas = QString(TextEncabezado2).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                       .split(QLatin1Char('\n'));
        p.setX(CentrarEncabezado2 ? CentimetrosDeTwips(std::floor((anchoPagina - anchoImpreso(p, lineas)) / 2)) : 0);
        p.setColorTexto(colorRgb(ColorEncabezado2));
        // Further lines start at the left edge.
        for (const QString& linea : lineas)
            p.imprimir(linea);
    }
    if (!TextEncabezado1.isEmpty() || !TextEncabezado2.isEmpty())
        p.setY(p.y() + CentimetrosDeTwips(Hueco));
}

void PrinterFlex::imprimir(SuperficieImpresion& p, const RejillaFlex& rejilla)
{
    clsTablePrint cTP;
    // The table decides when a page is full, and this callback makes the surface start the next
    // one.
    cTP.NewPage = [&p](SalidaTabla&, bool&, bool&, int) { p.nuevaPagina(); };
    // The orientation comes first because the headings and the fitted columns are computed from
    // the page width.
    p.setOrientacion(Orientacion == 0 || Orientacion == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
    ImprimirEncabezados(p);
    // The fitted width leaves out two centimetres: one for the left margin set below and one that
    // stays free on the right. Passing -1 keeps the grid's own widths.
    LlenarTablaDesdeGrid(cTP, rejilla, AjustarColumnas ? p.ancho() * TwipsPorCentimetro - DosCm : -1);
    cTP.MarginBottom = DosCm;
    cTP.MarginLeft = UnCm;
    cTP.MarginTop = UnCm;
    p.setY(p.y() + CentimetrosDeTwips(cTP.MarginTop));
    p.setColorTexto(Qt::black);
    SalidaImpresora salida(p);
    cTP.DrawTable(salida, 0, 1);
    if (!TextPiePagina.isEmpty()) {
        // The closing text is printed once, after the table's last row and 500 twips lower, not at
        // the foot of each page.
        p.setX(0);
        p.setY(p.y() + CentimetrosDeTwips(2 * Hueco));
        p.setFuenteTamano(puntos(SizePiePagina));
        p.setColorTexto(colorRgb(ColorPiePagina));
        p.imprimir(TextPiePagina);
        p.imprimir(QString());
    }
}

void PrinterFlex::ImprimirFlexGrid(const RejillaFlex& FlexGrid)
{
    std::unique_ptr<SuperficieImpresion> elegida;
    if (Impresora) {
        const EleccionImpresora eleccion = *Impresora;
        // The setup function holds its own copy of the choice, so it does not depend on this
        // object's member.
        elegida = SuperficieImpresion::EnImpresora(eleccion.impresora, [eleccion](QPrinter& impresora) {
            AplicarEleccionImpresora(impresora, eleccion);
        });
    }
    SuperficieImpresion& impresora = elegida ? *elegida : ImpresoraPrograma();
    // A printer that cannot print gives way to a PDF file, which the print ends itself.
    const std::optional<PdfEnLugarDeImpresora> enPdf = PdfSiFaltaImpresora(
        impresora, TextEncabezado1.trimmed().isEmpty() ? QStringLiteral("Listado") : TextEncabezado1.trimmed());
    const std::unique_ptr<SuperficieImpresion> pdf = enPdf ? SuperficieImpresion::EnPdf(enPdf->ruta) : nullptr;
    SuperficieImpresion& p = pdf ? *pdf : impresora;
    // The state is taken from the surface really used, before anything is printed. The program's
    // printer outlives this call, so both the normal and the failing path put its font and colour
    // back.
    const EstadoSuperficie estado(p);
    try {
        imprimir(p, FlexGrid);
        // A surface created here is finished in every case, since it ends with this call. The
        // program's printer is finished only when FinDocumento asks for it; otherwise its document
        // stays open for what is printed next. The error thrown here goes to the handler below,
        // like those of the drawing.
        if ((FinDocumento || elegida || pdf) && !p.terminarDocumento())
            throw ErrorNumerado(482, QStringLiteral("Error de impresora: el documento no se pudo terminar"));
        estado.reponer(p);
        // The PDF notice waits until the document has been finished without error.
        if (enPdf)
            AvisarImpresoEnPdf(*enPdf);
    } catch (const std::exception& e) {
        // The job is abandoned rather than left open half printed.
        p.cancelarDocumento();
        estado.reponer(p);
        Mensaje(DescripcionError(e), Botones::Aceptar,
                Icono::Critico, QStringLiteral("Error"));
    }
}

} // namespace brv
