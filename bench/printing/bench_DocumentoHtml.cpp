// Guards: the HTML page of a 500-line invoice with its print format (a
// header, description, quantity, price and amount on every line, the three
// figures right-aligned and measured in their font, and 20 footer totals and
// tax slots) takes at most 2 times as long as its floor in the same iteration
// ("proporcion"): one totals computation of the same invoice plus writing the
// page's own lines with a bare QTextStream. Both sides must write files of
// the same size.

#include "BaseBench.h"
#include "core/ModGlobales.h"
#include "printing/DocumentoHtml.h"
#include "printing/modTotalesDocumento.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLineas = 500;
// The same number goes into the invoice header, into its lines and into the call that generates
// the page.
constexpr qint32 kFactura = 1;
constexpr qint32 kFormato = 1;
const QString Clase = QStringLiteral("Facturas de Venta");

// Sets up one invoice, its print format and the globals. The page generator receives only the
// format and invoice numbers, so the database and the decimals have to reach it through those
// globals.
struct Empresa : bench::BaseBench {
    Empresa() : BaseBench(brv::esquema::TablasEmpresa())
    {
        const double tipos[] = {21, 10, 4};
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
            // Numbers the elements through all three sections, so no two elements of the format
            // share a line number.
            int orden = 0;
            // Adds one element to the format. The text stays empty except for the fixed heading,
            // which has no field to take its content from.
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
            elemento("Cabecera", "Numero", 18, 2, "Derecha");
            elemento("Detalle", "Descripcion", 1, 0, "Izquierda");
            elemento("Detalle", "Cantidad", 11, 0, "Derecha");
            elemento("Detalle", "Precio", 14, 0, "Derecha");
            elemento("Detalle", "Importe", 18, 0, "Derecha");
            // Twenty names, matching the count in the loop below; a name added here needs that
            // count raised too. The numbered entries give one slot to each of the three rates used
            // by the lines.
            const char* pie[] = {"Suma Bruto", "Dtos. Lineales", "Importe Dto. PP.", "Suma Neto", "Total IVA",
                                 "Total RE", "Gastos", "Total", "Total Base Imponible", "Total Euros",
                                 "Base Imponible 1", "Base Imponible 2", "Base Imponible 3", "IVA 1", "IVA 2",
                                 "IVA 3", "Importe IVA 1", "Importe IVA 2", "Importe IVA 3", "Total Cantidad"};
            // Lays the footer out in two columns of ten, 0.4 apart: k = 13 lands at 18 across and
            // 1.2 down. The lowest row, at 3.6, stays within the footer height of 5.
            for (int k = 0; k < 20; ++k)
                elemento("Pie", pie[k], k < 10 ? 8 : 18, 0.4 * (k % 10), "Derecha");
        });
        brv::BaseDatosEmpresaAbierta = bd;
        // The same currency number as in the invoice header above.
        brv::MonedaPrincipal = 2;
        brv::NumDecimalesEuros = 2;
        brv::NumDecimalesTotalDocumento = 2;
        brv::NumDecimalesCantidades = 2;
        brv::NumDecimalesDescuento = 2;
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
    }
};

void BM_FacturaDe500LineasEnHtml(benchmark::State& estado)
{
    // Local, so each call of the benchmark function builds its own company, and its folder goes
    // when the call ends. The work is done before either side is measured.
    Empresa empresa;
    // The page's lines, for the floor to write as they are.
    const brv::ResultadoDocumentoHtml muestra = brv::GenerarDocumentoHtml(kFormato, kFactura);
    QFile f(muestra.ruta);
    // The file is opened only if the page was written and nothing was left out. Skipping merely
    // marks the run as failed, so the function has to return by itself.
    if (!muestra.escrito() || !muestra.omitidos.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        estado.SkipWithError("the sample page was not written whole");
        return;
    }
    // The page ends with a line break, so splitting leaves an empty last piece: "a", "b" and ""
    // for two lines. Without dropping it the floor would write one break too many and the sizes
    // would differ by two bytes.
    QStringList lineas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    lineas.removeLast();
    const QString rutaSuelo = empresa.carpeta.filePath(QStringLiteral("suelo.htm"));
    // Read after the company has been set up, since its constructor assigns the currency and
    // decimal globals.
    const brv::AjustesImportes ajustes = brv::AjustesImportesEmpresa();
    bench::Proporcion(
        estado, bench::Meta{2},
        [&] {
            const brv::ResultadoDocumentoHtml r = brv::GenerarDocumentoHtml(kFormato, kFactura);
            // The first figure is 1 only for a page written with nothing omitted; the floor
            // answers with whether the invoice exists.
            return std::vector<double>{double(r.escrito() && r.omitidos.isEmpty()), double(QFileInfo(r.ruta).size())};
        },
        [&] {
            const brv::TotalesDocumento t = brv::CalcularTotalesDocumento(empresa.bd, kFactura, Clase, ajustes);
            // Keeps the compiler from dropping a total that nothing else uses.
            benchmark::DoNotOptimize(t.imp_total);
            QFile salida(rutaSuelo);
            // The zeros cannot match a page that was written, so a failed open shows up as a
            // difference between the sides.
            if (!salida.open(QIODevice::WriteOnly))
                return std::vector<double>{0, 0};
            {
                // The stream holds text in a buffer and flushes it when destroyed. The inner block
                // ends its life before the file is closed, so the size read afterwards is
                // complete.
                QTextStream texto(&salida);
                for (const QString& l : lineas)
                    texto << l << "\r\n";
            }
            salida.close();
            return std::vector<double>{double(t.existe), double(QFileInfo(rutaSuelo).size())};
        });
}
BENCHMARK(BM_FacturaDe500LineasEnHtml)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
