// Guards: the PDF file of a 200-line invoice with its print format (a
// header of four fields, description, quantity, price and amount on every
// line with the three figures right-aligned, page breaks with the header
// again, and ten footer totals and tax slots) takes at most 2 times as long
// as its floor in the same iteration ("proporcion"): drawing the same texts
// at the same places, in the same fonts, with a bare QPainter on a
// QPdfWriter (a right-aligned text measured to end where it ends). Both
// sides must draw the same pages.

#include "BaseBench.h"
#include "apoyo/EscritorPdfGrabado.h"
#include "core/ModGlobales.h"
#include "printing/DocumentoPdf.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

namespace {

// The sample check further down wants at least five pages, so cutting this count far enough stops
// the benchmark with an error.
constexpr int kLineas = 200;
constexpr qint32 kFactura = 1;
constexpr qint32 kFormato = 1;
const QString Clase = QStringLiteral("Facturas de Venta");

// Builds the company both sides depend on: one client, one invoice, one print format with its
// elements, and the global settings. An instance has to exist before the first print call, because
// that call is given only codes and no database.
struct Empresa : bench::BaseBench {
    Empresa() : BaseBench(brv::esquema::TablasEmpresa())
    {
        const double tipos[] = {21, 10, 4};
        // One transaction holds all the inserts, which spares SQLite a commit for each of the 200
        // lines.
        bd.Transaccion([&] {
            bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo],[Razon Social]) VALUES (1,'Salon Norte')"));
            bd.Execute(QStringLiteral("INSERT INTO [Cabecera Facturas de Venta] ([Numero],[Moneda],[Cliente],[Fecha]) "
                                      "VALUES (?,2,1,?)"),
                       {kFactura, QDateTime(QDate(2024, 3, 5), QTime())});
            for (int l = 1; l <= kLineas; ++l)
                bd.Execute(QStringLiteral("INSERT INTO [Lineas Facturas de Venta] ([Numero],[Linea],[Articulo],"
                                          "[Descripcion],[Cantidad],[Precio],[Descuento],[IVA],[RE]) "
                                          "VALUES (?,?,?,?,?,?,?,?,?)"),
                           {kFactura, l, QStringLiteral("A%1").arg(l), QStringLiteral("Servicio numero %1").arg(l),
                            1 + l % 3, 10.5 + l % 7, double(l % 4 == 0 ? 10 : 0), tipos[l % 3],
                            l % 5 == 0 ? 5.2 : 0.0});
            bd.Execute(QStringLiteral("INSERT INTO [Formatos Impresion Documentos] ([Codigo],[Descripcion],[Fichero],"
                                      "[Ticket],[Alto],[Alto Pie],[Alto Cabecera],[Ancho]) "
                                      "VALUES (?,'Factura',?,0,29.7,5,4,21)"),
                       {kFormato, Clase});
            int orden = 0;
            // Inserts one element of the format. The shared counter numbers them in call order
            // across the three sections, so the 18 calls give Linea 1 to 18 without repeats.
            auto elemento = [&](const char* ubicacion, const char* campo, double h, double v, const char* alineacion,
                                const char* texto = "") {
                bd.Execute(QStringLiteral("INSERT INTO [Campos Impresion Documentos] ([Codigo],[Ubicacion],[Linea],"
                                          "[Campo],[Texto],[Horizontal],[Vertical],[Alineacion],[Fuente],[Tamaño],"
                                          "[Color]) VALUES (?,?,?,?,?,?,?,?,'DejaVu Sans',10,'Negro')"),
                           {kFormato, QString::fromUtf8(ubicacion), ++orden, QString::fromUtf8(campo),
                            QString::fromUtf8(texto), h, v, QString::fromUtf8(alineacion)});
            };
            elemento("Cabecera", "Texto Fijo", 1, 1, "Izquierda", "FACTURA");
            elemento("Cabecera", "Razon Social Cliente", 1, 2, "Izquierda");
            elemento("Cabecera", "Fecha", 18, 1, "Derecha");
            elemento("Cabecera", "Numero Pagina", 18, 2, "Derecha");
            elemento("Detalle", "Descripcion", 1, 0, "Izquierda");
            elemento("Detalle", "Cantidad", 11, 0, "Derecha");
            elemento("Detalle", "Precio", 14, 0, "Derecha");
            elemento("Detalle", "Importe", 18, 0, "Derecha");
            const char* pie[] = {"Suma Bruto", "Dtos. Lineales", "Total IVA", "Total RE", "Total",
                                 "Base Imponible 1", "Base Imponible 2", "IVA 1", "IVA 2", "Total Euros"};
            // Splits the ten totals into two columns of five rows, 0.4 apart. For k = 7, IVA 1
            // goes to column 18 at height 0.4 * 2 = 0.8. The bound must follow the length of pie.
            for (int k = 0; k < 10; ++k)
                elemento("Pie", pie[k], k < 5 ? 8 : 18, 0.4 * (k % 5), "Derecha");
        });
        brv::BaseDatosEmpresaAbierta = bd;
        brv::MonedaPrincipal = 2;
        brv::NumDecimalesEuros = 2;
        brv::NumDecimalesTotalDocumento = 2;
        brv::NumDecimalesCantidades = 2;
        brv::NumDecimalesDescuento = 2;
        // Set for the whole process. The timed print call receives no output path and reports the
        // one it used in its result.
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
    }
};

// The floor: the recorded texts drawn at their places in their fonts.
int dibujarAMano(const pruebas::EscritorPdfGrabado& muestra, const QString& ruta)
{
    QPdfWriter pdf(ruta);
    pdf.setResolution(600);
    // Set before the painter starts, so that it already applies to page one. With zero margins the
    // origin is the corner of the paper, and recorded positions need no offset.
    pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(210, 297), QPageSize::Millimeter), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter p(&pdf);
    // Recorded positions are in millimetres and the painter works in dots: 600 / 25.4 is about
    // 23.6 dots per millimetre.
    const double porMm = 600 / 25.4;
    int pagina = 1;
    for (const pruebas::TextoPdf& t : muestra.textos) {
        // Relies on the texts being grouped by page in ascending order, since a page already left
        // cannot be drawn on again. The number of the last text's page becomes the returned page
        // count.
        if (t.pagina != pagina) {
            pdf.newPage();
            pagina = t.pagina;
        }
        QFont f(t.fuente);
        f.setPointSizeF(t.puntos);
        f.setBold(t.estilo.contains('B'));
        p.setFont(QFont(f, &pdf));
        p.setPen(QColor(t.rojo, t.verde, t.azul));
        // Measured against the PDF device, so widths and ascent come out in its 600 dpi dots, the
        // same unit as x. Screen metrics would be several times too small.
        const QFontMetricsF m(f, &pdf);
        double x = t.x * porMm;
        // The text's own width cancels out, so it ends one millimetre to the right of t.x:
        // recorded at 179 mm, it ends at 180 mm whatever its length.
        if (t.alineacion == brv::AlineacionPdfDerecha)
            x += porMm - m.horizontalAdvance(t.texto);
        // drawText takes the baseline while t.y is the top of the text, hence the added ascent.
        p.drawText(QPointF(x, t.y * porMm + m.ascent()), t.texto);
    }
    p.end();
    return pagina;
}

void BM_FacturaDe200LineasEnPdf(benchmark::State& estado)
{
    Empresa empresa;
    pruebas::EscritorPdfGrabado muestra;
    // An untimed run through the recording writer collects the texts, places and fonts that the
    // floor replays later, so finding them costs the floor nothing.
    const brv::ResultadoDocumentoPdf r = brv::imprimirDocumentoPdf(kFormato, kFactura, {QStringLiteral("1")}, &muestra);
    if (!r.escrito() || !r.omitidos.isEmpty() || muestra.paginas < 5) {
        // An incomplete sample would give the floor less to draw and distort the ratio.
        // SkipWithError does not leave the function, so the return is needed.
        estado.SkipWithError("the sample run did not draw the whole invoice");
        return;
    }
    const QString rutaSuelo = empresa.carpeta.filePath(QStringLiteral("suelo.pdf"));
    bench::Proporcion(
        estado, bench::Meta{2},
        [&] {
            // Called without a writer here, unlike the sample run, so this side produces a real
            // file.
            const brv::ResultadoDocumentoPdf d = brv::imprimirDocumentoPdf(kFormato, kFactura, {QStringLiteral("1")});
            // The first figure is 1 only when the print succeeded and left a file that is not
            // empty. The floor returns its figures in the same order, so they can be compared one
            // by one.
            return std::vector<double>{double(d.escrito() && QFileInfo(d.ruta).size() > 0), double(d.paginas)};
        },
        [&] {
            const int paginas = dibujarAMano(muestra, rutaSuelo);
            return std::vector<double>{double(QFileInfo(rutaSuelo).size() > 0), double(paginas)};
        });
}
BENCHMARK(BM_FacturaDe200LineasEnPdf)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
