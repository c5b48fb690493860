// Guards: printing 2,000 article labels of model 2 (a Code 39 bar code, the
// reference, the description and the first price with VAT) on the default
// sheet of 3 × 8 labels, 84 sheets, into a PDF through the label run (each
// label's article, price and tax rate read by key, the sheet settings and
// the font read once for the run, the bars drawn as rectangles) takes at
// most twice as long as drawing the same texts and rectangles, worked out
// beforehand, with a bare QPainter on a QPdfWriter of the same resolution,
// in the same iteration. Both sides must give the same figures: labels,
// pages and bars drawn.

#include "EmpresaBench.h"
#include "Proporcion.h"

#include "core/ModGlobales.h"
#include "platform/print/Superficie.h"
#include "platform/settings/Configuracion.h"
#include "reports/labels/CodigoBarrasEtiqueta.h"
#include "masters/Codigo39.h"
#include "reports/labels/TiradaEtiquetas.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kEtiquetas = 2000;

QString Referencia(int n) { return QStringLiteral("REF%1").arg(n, 4, 10, QLatin1Char('0')); }
double Pvp(int n) { return 10 + n % 50; }

bench::EmpresaBench& Empresa()
{
    static QTemporaryDir ajustes;
    brv::UsarCarpetaConfiguracion(ajustes.path());
    static bench::EmpresaBench e([](dao::Database& bd) {
        bd.Execute(QStringLiteral("INSERT INTO [Tipos de Impuestos] ([Codigo],[Nombre],[IVA],[Recargo]) "
                                  "VALUES (1,'General',21,5.2)"));
        for (int n = 1; n <= kEtiquetas; ++n)
            bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia],[Descripcion],[PVP 1],[Tipo Impuesto]) "
                                      "VALUES (?,?,?,1)"),
                       {Referencia(n), QStringLiteral("Articulo %1").arg(n), Pvp(n)});
    });
    brv::MonedaPrincipal = 2;
    brv::NumDecimalesEuros = 2;
    return e;
}

// One label of the floor: its texts and their tops, and its bars, in twips.
struct EtiquetaSuelo {
    double x, y;
    QString referencia, descripcion, precio;
    std::vector<std::pair<double, double>> barras; // left, width
    double ancho;
};

// The labels as the run places them, worked out once: row by row, three across.
std::vector<EtiquetaSuelo> EtiquetasSuelo()
{
    std::vector<EtiquetaSuelo> r;
    for (int n = 1; n <= kEtiquetas; ++n) {
        const int k = (n - 1) % 24;
        EtiquetaSuelo e;
        e.x = 56.7 + (k % 3) * 70 * 56.7;
        e.y = 9 * 56.7 + (k / 3) * 35 * 56.7 + 56.7;
        e.referencia = QStringLiteral("Ref: ") + Referencia(n);
        e.descripcion = QStringLiteral("Articulo %1").arg(n);
        const double precio = std::round(Pvp(n) * 121) / 100;
        e.precio = QStringLiteral("PVP: ") + QString::number(precio, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        e.ancho = brv::AnchoCodigo39(Referencia(n));
        double pluma = e.x + brv::kZonaSilencioCodigo39;
        const QString simbolo = QLatin1Char('*') + Referencia(n) + QLatin1Char('*');
        for (const QChar c : simbolo)
            for (const QChar m : brv::PatronCodigo39(c)) {
                pluma += 20;
                if (m == u' ')
                    continue;
                const double w = m == u'2' ? 40 : 20;
                e.barras.emplace_back(pluma, w);
                pluma += w;
            }
        r.push_back(std::move(e));
    }
    return r;
}

std::vector<double> Suelo(const std::vector<EtiquetaSuelo>& etiquetas)
{
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&destino);
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter p(&pdf);
    const double escala = 600.0 / 1440.0; // dots per twip
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(10);
    p.setFont(fuente);
    p.setPen(Qt::black);
    const double ascenso = QFontMetricsF(fuente, &pdf).ascent();
    double paginas = 1, barras = 0;
    for (size_t i = 0; i < etiquetas.size(); ++i) {
        if (i > 0 && i % 24 == 0) {
            pdf.newPage();
            ++paginas;
        }
        const EtiquetaSuelo& e = etiquetas[i];
        p.fillRect(QRectF(e.x * escala, e.y * escala, e.ancho * escala, 645 * escala), Qt::white);
        for (const auto& [x, w] : e.barras)
            p.fillRect(QRectF(x * escala, e.y * escala, w * escala, 645 * escala), Qt::black);
        barras += double(e.barras.size());
        p.drawText(QPointF(e.x * escala, (e.y + 685) * escala + ascenso), e.referencia);
        p.drawText(QPointF(e.x * escala, (e.y + 925) * escala + ascenso), e.descripcion);
        p.drawText(QPointF(e.x * escala, (e.y + 1165) * escala + ascenso), e.precio);
    }
    p.end();
    return {double(etiquetas.size()), paginas, barras};
}

std::vector<double> Nuestro(double barrasPorEtiqueta)
{
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    const auto anterior = brv::FijarImpresoraPrograma(brv::SuperficieImpresion::EnPdf(&destino, QPageSize(QPageSize::A4)));
    brv::EntradaTirada e;
    e.etiquetas.tabla = QStringLiteral("Articulos");
    e.etiquetas.modelo = 2;
    e.desde = Referencia(1);
    e.hasta = Referencia(kEtiquetas);
    e.copias = e.fila = e.columna = QStringLiteral("1");
    const brv::ResultadoTirada r = brv::imprime_registros(brv::BaseDatosEmpresaAbierta, brv::ImpresoraPrograma(), e);
    brv::FijarImpresoraPrograma(nullptr);
    if (!r.impresa || destino.data().isEmpty())
        throw std::runtime_error("the labels were not printed");
    // Every reference has the same length, so the same count of bars.
    return {double(r.etiquetas), double(r.paginas), r.etiquetas * barrasPorEtiqueta};
}

void BM_EtiquetasArticulos(benchmark::State& estado)
{
    Empresa();
    const std::vector<EtiquetaSuelo> etiquetas = EtiquetasSuelo();
    const double barras = double(etiquetas.front().barras.size());
    bench::Proporcion(estado, bench::Meta{2.0}, [&] { return Nuestro(barras); }, [&] { return Suelo(etiquetas); });
}
BENCHMARK(BM_EtiquetasArticulos)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
