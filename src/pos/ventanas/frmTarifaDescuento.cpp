/*
 * Lists the rates or discounts for an article and hands back the first two columns of the chosen
 * row. The caller sets modelo, RefArticulo, CodCliente and CodigoProveedor before showing the
 * window, because the first showEvent prepares the columns and loads the rows from them. lista_
 * carries the columns, rows and preselection between those steps. Double click, Enter and the
 * accept button share one handler, while Escape, Cancel and the close box share another. The two
 * functions at the end wrap the whole sequence for callers.
 */
#include "pos/ventanas/frmTarifaDescuento.h"

#include "core/ModClaves.h"
#include "core/ModEmpresa.h"
#include "core/modErrores.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/VentanaPrincipal.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brv {

frmTarifaDescuento::frmTarifaDescuento(QWidget* padre) : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Precios del Artículo"));
    setModal(true);
    lvRegistros = new QTreeWidget(this);
    lvRegistros->setObjectName(QStringLiteral("lvRegistros"));
    lvRegistros->setRootIsDecorated(false);
    lvRegistros->setAllColumnsShowFocus(true);
    lvRegistros->setSelectionMode(QAbstractItemView::SingleSelection);
    lvRegistros->setUniformRowHeights(true);
    lvRegistros->setStyleSheet(QStringLiteral("QTreeView::item { min-height: 40px; }"));
    {
        QFont f = lvRegistros->font();
        f.setPointSize(13);
        lvRegistros->setFont(f);
        f.setPointSize(11);
        lvRegistros->header()->setFont(f);
    }
    // The tree's own sorting is not switched on. Clicks on the header go to
    // on_lvRegistros_ColumnClick, which sorts explicitly.
    lvRegistros->header()->setSectionsClickable(true);
    lvRegistros->header()->setSortIndicatorShown(true);

    btnSeleccionar = CrearBotonTactil(QStringLiteral("&Aceptar"), this, 120, 60);
    btnSeleccionar->setObjectName(QStringLiteral("btnSeleccionar"));
    btnSeleccionar->setDefault(true);
    btnCancelar = CrearBotonTactil(QStringLiteral("&Cancelar"), this, 120, 60);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(btnSeleccionar);
    botones->addSpacing(40);
    botones->addWidget(btnCancelar);
    botones->addStretch(1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(lvRegistros, 1);
    todo->addLayout(botones);

    connect(lvRegistros->header(), &QHeaderView::sectionClicked, this, &frmTarifaDescuento::on_lvRegistros_ColumnClick);
    connect(lvRegistros, &QTreeWidget::itemDoubleClicked, this, [this] { on_btnSeleccionar_clicked(); });
    connect(btnSeleccionar, &QPushButton::clicked, this, &frmTarifaDescuento::on_btnSeleccionar_clicked);
    connect(btnCancelar, &QPushButton::clicked, this, &frmTarifaDescuento::on_btnCancelar_clicked);
    new VistaPreviaTeclado(this, [this](QKeyEvent* t) { return teclaPrevia(t); });
}

void frmTarifaDescuento::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Loading waits for the first showing because the constructor runs before the caller has set
    // the article. Later showings keep the rows, and F5 rereads them.
    if (cargado_)
        return;
    cargado_ = true;
    PrepararColumnas();
    CargarFilas();
    adjustSize();
    CentrarFormulario(this);
}

// Must run before CargarFilas, which fills the same lista_ and reads its columns for alignment and
// width.
void frmTarifaDescuento::PrepararColumnas()
{
    lvRegistros->clear();
    lista_ = PrepararListaTarifa(modelo);
    lvRegistros->setColumnCount(int(lista_.columnas.size()));
    QStringList titulos;
    for (const ColumnaTarifa& c : lista_.columnas)
        titulos << c.titulo;
    lvRegistros->setHeaderLabels(titulos);
    for (int i = 0; i < int(lista_.columnas.size()); ++i)
        if (lista_.columnas[size_t(i)].derecha)
            lvRegistros->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    setWindowTitle(lista_.prefijoTitulo +
                   LeerCampoTabla(QStringLiteral("Articulos"), RefArticulo, QStringLiteral("Descripcion"), true, true));
}

// Serves both the first showing and F5, so the tree is emptied first to keep rows from piling up.
void frmTarifaDescuento::CargarFilas()
{
    lvRegistros->clear();
    try {
        CargarFilasTarifa(AbrirBaseDatosEmpresaAbierta(), modelo, RefArticulo, CodCliente, CodigoProveedor, lista_);
        filasLeidas_ = true;
    } catch (const std::exception& e) {
        // Nothing read is nothing to choose: no "Ninguno" row stands in for
        // the rates or discounts that could not be read, and only Cancel is left.
        lista_.filas.clear();
        lista_.preseleccion = -1;
        filasLeidas_ = false;
        MostrarError(e);
    }
    btnSeleccionar->setEnabled(filasLeidas_);
    // The preselected row is remembered as an item, not as a number, because sorting moves it away
    // from its position in lista_.filas.
    QTreeWidgetItem* preseleccion = nullptr;
    for (int i = 0; i < int(lista_.filas.size()); ++i) {
        auto* item = new QTreeWidgetItem(lista_.filas[size_t(i)]);
        for (int c = 0; c < int(lista_.columnas.size()); ++c)
            if (lista_.columnas[size_t(c)].derecha)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        lvRegistros->addTopLevelItem(item);
        if (i == lista_.preseleccion)
            preseleccion = item;
    }
    Ordenar();
    // Each column at its designed width at least, wider where its texts need it.
    int ancho = 0;
    for (int c = 0; c < int(lista_.columnas.size()); ++c) {
        lvRegistros->resizeColumnToContents(c);
        // The widest of contents, designed width and 90 pixels wins: contents of 70 and a design
        // of 60 give 90. Three such columns add up to 270, so the list asks for 300 with the
        // margin, and never for more than 980.
        const int px = std::max(lvRegistros->columnWidth(c), std::max(TwipsAPixeles(lista_.columnas[size_t(c)].anchoTwips), 90));
        lvRegistros->setColumnWidth(c, px);
        ancho += px;
    }
    lvRegistros->setMinimumWidth(std::min(ancho + 30, 980));
    if (preseleccion)
        lvRegistros->setCurrentItem(preseleccion);
    else
        lvRegistros->setCurrentItem(nullptr);
    QApplication::processEvents();
    lvRegistros->setFocus();
}

// Applies the remembered column and direction, so a reload with F5 keeps the order the user
// picked.
void frmTarifaDescuento::Ordenar()
{
    const Qt::SortOrder orden = descendente_ ? Qt::DescendingOrder : Qt::AscendingOrder;
    lvRegistros->sortItems(columnaOrden_, orden);
    lvRegistros->header()->setSortIndicator(columnaOrden_, orden);
}

void frmTarifaDescuento::on_lvRegistros_ColumnClick(int columna)
{
    // The sorted column turns round; another column sorts ascending.
    descendente_ = columna == columnaOrden_ ? !descendente_ : false;
    columnaOrden_ = columna;
    Ordenar();
}

void frmTarifaDescuento::on_btnSeleccionar_clicked()
{
    // Double click and Enter call this directly, so disabling the button is not enough to stop an
    // acceptance after a failed read.
    if (!filasLeidas_)
        return;
    QTreeWidgetItem* item = lvRegistros->currentItem();
    // The "none" row, or no current row, is still an accepted choice: both results are empty and
    // Eleccion is true. Only Eleccion tells this from a cancellation.
    if (item && item->text(0) != FilaNinguno) {
        Resultado1 = item->text(0);
        Resultado2 = item->text(1);
    } else {
        Resultado1.clear();
        Resultado2.clear();
    }
    Eleccion = true;
    accept();
}

void frmTarifaDescuento::on_btnCancelar_clicked()
{
    Resultado1.clear();
    Resultado2.clear();
    Eleccion = false;
    // The base version is called by name because this class's reject() leads back here, and a
    // plain call would recurse without end.
    QDialog::reject();
}

void frmTarifaDescuento::reject()
{
    on_btnCancelar_clicked();
}

// Returns true for the keys it has dealt with and false for the rest. F5 counts only without
// Shift, Ctrl or Alt. Enter accepts and Escape cancels without asking which control has the focus.
bool frmTarifaDescuento::teclaPrevia(QKeyEvent* tecla)
{
    if (tecla->key() == Qt::Key_F5 && !(tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        CargarFilas();
        return true;
    }
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        on_btnSeleccionar_clicked();
        return true;
    }
    if (tecla->key() == Qt::Key_Escape) {
        on_btnCancelar_clicked();
        return true;
    }
    return false;
}

// Gives nothing when the window was cancelled, and a pair of empty strings when the user accepted
// "none". Callers must treat the two differently: the first changes nothing, the second is a
// choice.
std::optional<std::pair<QString, QString>> ElegirTarifaDescuento(QWidget* padre, int modelo, const QString& referencia,
                                                                 qint32 cliente, bool proveedor)
{
    frmTarifaDescuento d(padre);
    d.modelo = QString::number(modelo);
    d.RefArticulo = referencia;
    // The same field carries the code whichever party it belongs to; the flag set next says
    // whether it is a supplier's.
    d.CodCliente = cliente;
    d.CodigoProveedor = proveedor;
    d.exec();
    if (!d.Eleccion)
        return std::nullopt;
    return std::pair{d.Resultado1, d.Resultado2};
}

// Keeps only the second column of the choice. An empty text inside the optional still means that
// "none" was accepted.
std::optional<QString> ElegirFiguraTarifa(QWidget* padre, int modelo, const QString& referencia, qint32 codigo,
                                          bool proveedor)
{
    const auto elegida = ElegirTarifaDescuento(padre, modelo, referencia, codigo, proveedor);
    return elegida ? std::optional<QString>(elegida->second) : std::nullopt;
}

} // namespace brv
