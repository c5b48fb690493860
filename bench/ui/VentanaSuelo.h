#pragma once
// The floor of a benchmark that opens a record window: the least that shows
// what the window shows, built straight on Qt. A bare window of the same
// controls (toolbar buttons, captions, fields, combos, buttons, a table
// view with its caption) in plain layouts at the window's size, whose list
// holds the count of the records and the texts of the last rows read, the
// ones in sight when a record window opens on its last record.

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QToolBar>

#include <algorithm>
#include <utility>
#include <vector>

namespace bench {

// The floor's list: `filas` rows, of which the last ones hold the texts read.
class ModeloUltimasFilas : public QAbstractTableModel {
public:
    explicit ModeloUltimasFilas(int columnas) : columnas_(columnas) {}
    // The count and the last rows' texts, the last row last.
    void poner(int filas, std::vector<QStringList> ultimas)
    {
        beginResetModel();
        filas_ = filas;
        ultimas_ = std::move(ultimas);
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return filas_; }
    int columnCount(const QModelIndex& = {}) const override { return columnas_; }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        const int desde = filas_ - int(ultimas_.size());
        if (rol != Qt::DisplayRole || i.row() < desde)
            return {};
        return ultimas_[size_t(i.row() - desde)].value(i.column());
    }

private:
    int columnas_;
    int filas_ = 0;
    std::vector<QStringList> ultimas_;
};

// What the window holds, kind by kind.
struct ControlesVentana {
    QStringList botones;     // the toolbar's captions, "|" for a separator
    int campos = 0;          // one-line fields, each with its caption
    int etiquetas = 0;       // other labels (names beside codes, the list's caption included)
    int combos = 0;
    int pulsadores = 0;      // push buttons
    bool notas = false;      // a several-line field in a frame
    int columnasLista = 2;
};

// The controls a shown window shows, counted.
inline ControlesVentana ControlesDe(const QWidget& ventana)
{
    ControlesVentana c;
    for (const QToolBar* barra : ventana.findChildren<QToolBar*>())
        for (const QAction* a : barra->actions())
            if (a->isVisible())
                c.botones << (a->isSeparator() ? QStringLiteral("|") : a->text());
    int etiquetas = 0;
    for (const QWidget* w : ventana.findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QComboBox*>(w->parentWidget()))
            ++c.campos;
        else if (qobject_cast<const QLabel*>(w))
            ++etiquetas;
        else if (qobject_cast<const QComboBox*>(w))
            ++c.combos;
        else if (qobject_cast<const QPushButton*>(w))
            ++c.pulsadores;
        else if (qobject_cast<const QPlainTextEdit*>(w))
            c.notas = true;
        else if (const auto* t = qobject_cast<const QTableView*>(w); t && t->model()) {
            c.columnasLista = 0;
            for (int i = 0; i < t->model()->columnCount(); ++i)
                c.columnasLista += t->isColumnHidden(i) ? 0 : 1;
        }
    }
    c.etiquetas = std::max(1, etiquetas - c.campos);
    return c;
}

// What the floor copies from a window: its controls and its size.
struct ModeloVentana {
    ControlesVentana controles;
    QSize tamano;
};

// Opens the window once, shown and painted, so that fonts, styles and the
// file's pages are loaded outside the figures, and gives what it shows.
template <class Ventana, class... Argumentos>
ModeloVentana CalentarVentana(Argumentos&&... argumentos)
{
    Ventana v(std::forward<Argumentos>(argumentos)...);
    v.show();
    QApplication::processEvents();
    return {ControlesDe(v), v.size()};
}

class VentanaSuelo : public QWidget {
public:
    explicit VentanaSuelo(const ModeloVentana& m) : VentanaSuelo(m.controles, m.tamano) {}
    VentanaSuelo(const ControlesVentana& c, QSize tamano) : modelo(c.columnasLista)
    {
        auto* principal = new QVBoxLayout(this);
        for (const QString& t : c.botones) {
            if (t == QLatin1String("|"))
                barra.addSeparator();
            else if (QWidget* b = barra.widgetForAction(barra.addAction(t)))
                b->setMinimumSize(56, 48);
        }
        principal->addWidget(&barra);
        auto* cuerpo = new QHBoxLayout;
        principal->addLayout(cuerpo, 1);
        auto* columna = new QVBoxLayout;
        columna->addWidget(new QLabel(QStringLiteral("Lista (F12)")));
        vista.setModel(&modelo);
        vista.verticalHeader()->hide();
        // Rows as high as the window's, so that as many show.
        vista.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        vista.verticalHeader()->setDefaultSectionSize(vista.fontMetrics().height() + 8);
        vista.setAlternatingRowColors(true);
        vista.setSelectionBehavior(QAbstractItemView::SelectRows);
        columna->addWidget(&vista, 1);
        cuerpo->addLayout(columna);
        auto* rejilla = new QGridLayout;
        cuerpo->addLayout(rejilla, 1);
        const int alto = 12;
        for (int i = 0; i < c.campos; ++i) {
            auto* campo = new QLineEdit;
            campo->setMinimumHeight(32);
            rejilla->addWidget(new QLabel(QStringLiteral("Campo %1:").arg(i)), i % alto, (i / alto) * 3);
            rejilla->addWidget(campo, i % alto, (i / alto) * 3 + 1);
            campos.push_back(campo);
        }
        for (int i = 1; i < c.etiquetas; ++i) {
            auto* e = new QLabel;
            rejilla->addWidget(e, (i - 1) % alto, 2);
            etiquetas.push_back(e);
        }
        for (int i = 0; i < c.combos; ++i) {
            auto* combo = new QComboBox;
            combo->addItems({QStringLiteral("Pagado"), QStringLiteral("Pendiente"), QStringLiteral("Remesa")});
            rejilla->addWidget(combo, alto, 1 + 3 * i);
            combos.push_back(combo);
        }
        if (c.notas) {
            auto* grupo = new QGroupBox(QStringLiteral("Datos"));
            auto* enGrupo = new QVBoxLayout(grupo);
            notas = new QPlainTextEdit;
            enGrupo->addWidget(notas);
            rejilla->addWidget(grupo, alto + 1, 0, 1, 6);
        }
        for (int i = 0; i < c.pulsadores; ++i)
            rejilla->addWidget(new QPushButton(QStringLiteral("Botón")), alto + 2, i);
        resize(tamano);
    }

    // Shown on its last row, selected, and painted.
    void mostrar()
    {
        show();
        vista.selectRow(modelo.rowCount() - 1);
        vista.scrollToBottom();
    }

    ModeloUltimasFilas modelo;
    QToolBar barra;
    QTableView vista;
    std::vector<QLineEdit*> campos;
    std::vector<QLabel*> etiquetas;
    std::vector<QComboBox*> combos;
    QPlainTextEdit* notas = nullptr;
};

} // namespace bench
