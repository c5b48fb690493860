#pragma once
// The chart of a monthly accumulations tab: one value per month row, drawn
// as two-dimensional vertical bars (type 1), lines (3), area (5) or steps
// (7). The caller hands the labels and the values themselves (never the
// text of a table cell), and the chart keeps them so what it shows can be
// read back.

#include <QChartView>
#include <QStringList>

#include <vector>

namespace brv {

class GraficoAcumulados : public QChartView {
    Q_OBJECT

public:
    explicit GraficoAcumulados(QWidget* padre = nullptr);

    // The chart types of the type list, in its order, and their numbers.
    static QStringList NombresTipos();   // "B. Verticales", "Líneas", "Area", "Paso"
    static int TipoDeNombre(const QString& nombre); // 1, 3, 5, 7; 0 for any other text

    // Draws the rows; a type that is none of the four keeps the last one.
    void Dibujar(const QStringList& etiquetas, const std::vector<double>& valores);
    void FijarTipo(int tipo);
    // Empties the chart (no rows).
    void Vaciar();

    int tipo() const { return tipo_; }
    const QStringList& etiquetas() const { return etiquetas_; }
    const std::vector<double>& valores() const { return valores_; }

private:
    void redibujar();
    int tipo_ = 1;
    QStringList etiquetas_;
    std::vector<double> valores_;
};

} // namespace brv
