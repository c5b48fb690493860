/*
 * Draws one row of monthly figures as bars, lines, a filled area or steps. Dibujar and FijarTipo
 * store what they are given and then call redibujar, which throws away every series and axis and
 * builds them again from the stored labels, values and type. Because that state is kept between
 * calls, changing the type redraws the same figures without the caller handing them over again.
 * Labels and values are matched by position.
 */
#include "ui/GraficoAcumulados.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace brv {

GraficoAcumulados::GraficoAcumulados(QWidget* padre) : QChartView(new QChart, padre)
{
    chart()->legend()->hide();
    setRenderHint(QPainter::Antialiasing);
}

QStringList GraficoAcumulados::NombresTipos()
{
    // The order is part of the contract: TipoDeNombre works out the type number from the position
    // in this list.
    return {QStringLiteral("B. Verticales"), QStringLiteral("Líneas"), QStringLiteral("Area"), QStringLiteral("Paso")};
}

int GraficoAcumulados::TipoDeNombre(const QString& nombre)
{
    // Positions 0 to 3 become 1, 3, 5 and 7: "Area" is at 2, so it gives 5. A text not found (-1)
    // gives 0, which FijarTipo ignores.
    const int i = int(NombresTipos().indexOf(nombre));
    return i < 0 ? 0 : 2 * i + 1;
}

void GraficoAcumulados::Dibujar(const QStringList& etiquetas, const std::vector<double>& valores)
{
    etiquetas_ = etiquetas;
    valores_ = valores;
    redibujar();
}

void GraficoAcumulados::FijarTipo(int tipo)
{
    if (tipo != 1 && tipo != 3 && tipo != 5 && tipo != 7)
        return;
    tipo_ = tipo;
    redibujar();
}

void GraficoAcumulados::Vaciar()
{
    Dibujar({}, {});
}

namespace {

// Many months side by side: their labels stand upright, so each one is read
// whole instead of cut down to dots.
void EtiquetasQueCaben(QAbstractAxis* eje, qsizetype etiquetas)
{
    if (etiquetas > 8)
        eje->setLabelsAngle(-90);
}

} // namespace

void GraficoAcumulados::redibujar()
{
    QChart* g = chart();
    g->removeAllSeries();
    for (QAbstractAxis* eje : g->axes())
        g->removeAxis(eje);
    // The old drawing is already gone here, so no rows leave a blank chart; max_element and
    // min_element below need at least one value.
    if (valores_.empty())
        return;
    // The vertical range always takes in 0 to 1, so it never collapses. All zeros give 0 to 1.1;
    // values from -30 to 200 give -30 to 220, the tenth on top being headroom.
    const double maximo = std::max(1.0, *std::max_element(valores_.begin(), valores_.end()));
    const double minimo = std::min(0.0, *std::min_element(valores_.begin(), valores_.end()));
    auto* ejeY = new QValueAxis;
    ejeY->setRange(minimo, maximo * 1.1);
    g->addAxis(ejeY, Qt::AlignLeft);
    if (tipo_ == 1) {
        auto* conjunto = new QBarSet(QString());
        for (double v : valores_)
            *conjunto << v;
        auto* serie = new QBarSeries;
        serie->append(conjunto);
        g->addSeries(serie);
        auto* ejeX = new QBarCategoryAxis;
        ejeX->append(etiquetas_);
        EtiquetasQueCaben(ejeX, etiquetas_.size());
        g->addAxis(ejeX, Qt::AlignBottom);
        serie->attachAxis(ejeX);
        serie->attachAxis(ejeY);
        return;
    }
    // Lines, area and steps share an axis of month positions.
    auto* linea = new QLineSeries;
    const bool paso = tipo_ == 7;
    // For steps each value is held until the next position: 5 and 8 become the points (0,5),
    // (1,5), (1,8), (2,8).
    for (size_t i = 0; i < valores_.size(); ++i) {
        linea->append(double(i), valores_[i]);
        if (paso)
            linea->append(double(i + 1), valores_[i]);
    }
    QAbstractSeries* serie = linea;
    if (tipo_ == 5)
        serie = new QAreaSeries(linea);
    // The series and both axes must belong to the chart before attachAxis can join them.
    g->addSeries(serie);
    auto* ejeX = new QCategoryAxis;
    ejeX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (int i = 0; i < etiquetas_.size(); ++i)
        ejeX->append(etiquetas_[i], i);
    // Twelve months run from 0 to 11, or to 12 for steps, whose last tread ends one position
    // further. The minimum of 1 keeps a width when there is a single month.
    ejeX->setRange(0, std::max<qreal>(1, etiquetas_.size() - (paso ? 0 : 1)));
    EtiquetasQueCaben(ejeX, etiquetas_.size());
    g->addAxis(ejeX, Qt::AlignBottom);
    serie->attachAxis(ejeX);
    serie->attachAxis(ejeY);
}

} // namespace brv
