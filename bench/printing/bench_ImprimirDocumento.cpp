// Guards: printing a 200-line invoice to PDF with its print format (header,
// description, quantity, price and amount on every line, page changes, the
// footer totals) takes at most 2 times as long as drawing the same texts at
// the same places with a bare QPainter on a QPdfWriter, in the same
// iteration ("proporcion"). Both sides must draw the same pages. Each side is
// timed in CPU time of the thread (bench::Proporcion).

#include "BaseBench.h"
#include "core/ModGlobales.h"
#include "platform/print/Superficie.h"
#include "printing/ImprimirDocumento.h"
#include "schema/ClasesDocumento.h"

#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLineas = 200;
constexpr qint32 kFactura = 1;
constexpr qint32 kFormato = 1;
// Centimetres, used both in the stored format and in the hand-drawn floor, so the two change pages
// by the same limits. Lines start at 4 and the footer at 29.7 - 5 = 24.7.
constexpr double kAltoCabecera = 4, kAlto = 29.7, kAltoPie = 5;

// Seeds one invoice and a format of seven elements. Their positions are repeated as literals in
// dibujarAMano, so moving one here means moving it there too.
struct Empresa : bench::BaseBench {
    Empresa() : BaseBench(brv::esquema::TablasEmpresa())
    {
        bd.Transaccion([&] {
            bd.Execute(QStringLiteral("INSERT INTO [Cabecera Facturas de Venta] ([Numero],[Moneda]) VALUES (?,2)"),
                       {kFactura});
            // Every line carries 21 % IVA, which lets the floor work out the total with a single
            // factor of 1.21.
            for (int l = 1; l <= kLineas; ++l)
                bd.Execute(QStringLiteral("INSERT INTO [Lineas Facturas de Venta] ([Numero],[Linea],[Articulo],"
                                          "[Descripcion],[Cantidad],[Precio],[IVA]) VALUES (?,?,?,?,?,?,21)"),
                           {kFactura, l, QStringLiteral("A%1").arg(l), QStringLiteral("Servicio numero %1").arg(l),
                            1 + l % 3, 10.5 + l % 7});
            // The bound values follow the column order, Alto, Alto Pie, Alto Cabecera, which is
            // not the order in which the constants are declared.
            bd.Execute(QStringLiteral("INSERT INTO [Formatos Impresion Documentos] ([Codigo],[Descripcion],[Fichero],"
                                      "[Ticket],[Pagina Predeterminada],[Alto],[Alto Pie],[Alto Cabecera],[Ancho]) "
                                      "VALUES (?,'Factura','Facturas de Venta',0,-1,?,?,?,21)"),
                       {kFormato, kAlto, kAltoPie, kAltoCabecera});
            int orden = 0;
            auto elemento = [&](const char* ubicacion, const char* campo, double h, double v, const char* texto) {
                bd.Execute(QStringLiteral("INSERT INTO [Campos Impresion Documentos] ([Codigo],[Ubicacion],[Linea],"
                                          "[Campo],[Texto],[Horizontal],[Vertical],[Fuente],[Tamaño],[Color]) "
                                          "VALUES (?,?,?,?,?,?,?,'DejaVu Sans',10,'Negro')"),
                           {kFormato, QString::fromUtf8(ubicacion), ++orden, QString::fromUtf8(campo),
                            QString::fromUtf8(texto), h, v});
            };
            elemento("Cabecera", "Texto Fijo", 1, 1, "FACTURA");
            elemento("Detalle", "Descripcion", 1, 0, "");
            elemento("Detalle", "Cantidad", 10, 0, "");
            elemento("Detalle", "Precio", 13, 0, "");
            elemento("Detalle", "Importe", 17, 0, "");
            elemento("Pie", "Texto Fijo", 12, 1, "TOTAL");
            elemento("Pie", "Total", 17, 1, "");
        });
        // ImprimirDocumento takes no database argument, so the company has to be in this global
        // before the first timed call.
        brv::BaseDatosEmpresaAbierta = bd;
    }
};

// The floor: the same texts, from one query, drawn at the same rows with QPainter.
int dibujarAMano(dao::Database& bd, const QString& ruta)
{
    QPdfWriter pdf(ruta);
    pdf.setResolution(600);
    // The origin moves to the inside of the 5 mm margins, so a text at 1 cm lands 1.5 cm from the
    // edge of the paper.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                  QPageLayout::Millimeter));
    QPainter p(&pdf);
    const double cm = 600 / 2.54;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(10);
    p.setFont(f);
    // Read after setFont and from the painter, so it is the height of the 10 point font in PDF
    // dots. Dividing by cm makes it comparable with y.
    const double altoLinea = p.fontMetrics().height() / cm;
    int paginas = 1;
    p.drawText(QPointF(1 * cm, 1 * cm), QStringLiteral("FACTURA"));
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT * FROM [Lineas Facturas de Venta] WHERE [Numero]=? ORDER BY [Linea]"), {kFactura});
    int fila = 1;
    double total = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Each row steps 280 / 567, about 0.494 cm: row 1 is at 4 cm and row 2 at 4.494 cm.
        const double y = kAltoCabecera + (fila - 1) * 10 * 28.0 / 567.0;
        const double cantidad = rs(QStringLiteral("Cantidad")).toDouble(), precio = rs(QStringLiteral("Precio")).toDouble();
        total += cantidad * precio * 1.21;
        p.drawText(QPointF(1 * cm, y * cm), rs(QStringLiteral("Descripcion")).toString());
        p.drawText(QPointF(10 * cm, y * cm), QString::number(cantidad, 'f', 2));
        p.drawText(QPointF(13 * cm, y * cm), QString::number(precio, 'f', 2));
        p.drawText(QPointF(17 * cm, y * cm), QString::number(cantidad * precio, 'f', 2));
        // Tested after the row is drawn, so the row that passes the limit stays on this page. Row
        // 43 sits at about 24.74 cm, beyond 24.7 with any font height, so a page holds at most 43
        // rows and 200 lines need at least five pages. A break on the last line still opens a
        // page, which then carries just the heading and the total.
        if (y + altoLinea > kAlto - kAltoPie) {
            p.drawText(QPointF(13 * cm, (y + 2) * cm), QStringLiteral("Continua en la siguiente pagina ...."));
            pdf.newPage();
            ++paginas;
            p.drawText(QPointF(1 * cm, 1 * cm), QStringLiteral("FACTURA"));
            // Sends the next line back to the 4 cm start; the painter keeps its font across
            // newPage, so nothing else has to be set again.
            fila = 1;
        } else {
            ++fila;
        }
    }
    // 29.7 - 5 + 1 = 25.7 cm, one centimetre into the footer, matching the height of 1 stored for
    // the two Pie elements.
    p.drawText(QPointF(12 * cm, (kAlto - kAltoPie + 1) * cm), QStringLiteral("TOTAL"));
    p.drawText(QPointF(17 * cm, (kAlto - kAltoPie + 1) * cm), QString::number(total, 'f', 2));
    // Finishes the document before returning, so writing out the PDF is part of the floor's
    // measured time.
    p.end();
    return paginas;
}

void BM_FacturaDe200LineasEnPdf(benchmark::State& estado)
{
    // Built once, outside the timed closures, so seeding is not measured. The floor reads its
    // lines from this same database.
    Empresa empresa;
    const QString rutaRun = empresa.carpeta.filePath(QStringLiteral("run.pdf"));
    const QString rutaMano = empresa.carpeta.filePath(QStringLiteral("mano.pdf"));
    bench::Proporcion(
        estado, bench::Meta{2},
        [&] {
            // The surface is created within the timed closure, as the floor creates its own
            // writer. The local owns it and only lends the pointer to the print call.
            auto pdf = brv::SuperficieImpresion::EnPdf(rutaRun);
            const brv::EstadoImpresionDocumento e =
                brv::ImprimirDocumento(kFormato, kFactura, false, false, false, false, pdf.get());
            // The floor returns a constant 1 in the first place, so a print that is not correct
            // shows up as a difference in the figures, as does another page count.
            return std::vector<double>{double(e.correcto()), double(e.paginas)};
        },
        [&] { return std::vector<double>{1, double(dibujarAMano(empresa.bd, rutaMano))}; });
}
// A fixed count of iterations keeps the library from choosing its own, which bounds how long the
// benchmark runs.
BENCHMARK(BM_FacturaDe200LineasEnPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
