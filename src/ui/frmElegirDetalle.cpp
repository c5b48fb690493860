/*
 * Offers a table's rows in large type with two columns, a code and a text, and hands back the pair
 * chosen. The caller sets the inputs before the dialog is shown; the first show prepares the
 * columns, and the rows are read then if Actualiza asks for it, or on F5. There is no filter: the
 * query takes the whole table. Instead of picking a row the user can type a text on the on-screen
 * keyboard, which comes back with an empty code.
 */
#include "ui/frmElegirDetalle.h"

#include "core/ModEmpresa.h"
#include "core/RegistroVentanas.h"
#include "core/modErrores.h"
#include "core/ventanas/ControlesComunes.h"
#include "ui/ListaBusqueda.h"
#include "ui/modBuscar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace brv {

frmElegirDetalle::frmElegirDetalle(QWidget* padre) : DialogoEleccion(padre)
{
    modeloFilas_ = new ModeloBusqueda(this);
    lista_ = new ListaBusqueda(this, modeloFilas_);
    lvRegistros = lista_->vista();
    QFont f = lvRegistros->font();
    f.setPointSize(24);
    f.setBold(true);
    lvRegistros->setFont(f);
    // The default row height does not follow the font, so it is set from the font's own height
    // plus 10 px of air.
    lvRegistros->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 10);

    btnSeleccionar = CrearBotonTactil(QStringLiteral("&Seleccionar"), this, 140, 60);
    btnCancelar = CrearBotonTactil(QStringLiteral("&Cancelar"), this, 140, 60);
    btnTeclado = CrearBotonTactil(QStringLiteral("Teclado"), this, 120, 60);
    btnTeclado->setToolTip(QStringLiteral("Activa la ventana del teclado en pantalla"));
    btnSeleccionar->setDefault(true);

    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnSeleccionar);
    pie->addSpacing(40);
    pie->addWidget(btnCancelar);
    pie->addStretch();
    pie->addWidget(btnTeclado);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(lvRegistros, 1);
    todo->addLayout(pie);
    // At 15 twips to the pixel this is 461 + 140 = 601 px wide and 373 + 100 = 473 px high.
    resize(TwipsAPixeles(6915) + 140, TwipsAPixeles(5595) + 100);

    connect(btnSeleccionar, &QPushButton::clicked, this, &frmElegirDetalle::on_btnSeleccionar_clicked);
    connect(btnCancelar, &QPushButton::clicked, this, &frmElegirDetalle::on_btnCancelar_clicked);
    connect(btnTeclado, &QPushButton::clicked, this, &frmElegirDetalle::on_btnTeclado_clicked);
    connect(lvRegistros, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            on_btnSeleccionar_clicked();
    });
    new VistaPreviaTeclado(this, [this](QKeyEvent* t) { return teclaPrevia(t); });
}

// The columns depend on inputs set after construction, so they are prepared at the first show, and
// before CargarLista, which takes them from the model. Actualiza is cleared once used, so a later
// show keeps the rows.
void frmElegirDetalle::showEvent(QShowEvent* evento)
{
    DialogoEleccion::showEvent(evento);
    if (!cargada_) {
        cargada_ = true;
        if (const QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
        PrepararLista();
    }
    if (Actualiza) {
        CargarLista();
        Actualiza = false;
    }
    lvRegistros->setFocus();
}

void frmElegirDetalle::PrepararLista()
{
    std::vector<ColumnaBusqueda> columnas(2);
    // The field name serves as the column's heading too.
    columnas[0].titulo = columnas[0].campo = Campo1;
    columnas[1].titulo = columnas[1].campo = Campo2;
    // The notes' code is practically hidden: the text is what the user reads.
    const bool notas = tabla == QLatin1String("Notas");
    // At 15 twips to the pixel, 8 twips are about half a pixel, while the usual 1000 are some 66.
    columnas[0].anchoTwips = notas ? 8 : 1000;
    columnas[1].anchoTwips = notas ? 6500 : 3700;
    modeloFilas_->Preparar(columnas, SeleccionMultiple);
    lista_->FijarAnchos({columnas[0].anchoTwips, columnas[1].anchoTwips});
    lista_->PermitirMarcas(SeleccionMultiple);
    lista_->ReiniciarOrden();
    if (OcultarTeclado)
        btnTeclado->hide();
    setWindowTitle(tabla);
}

void frmElegirDetalle::CargarLista()
{
    modeloFilas_->Vaciar();
    try {
        dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
        EntradaCatalogo entrada;
        // The columns are taken back from the model, so the query reads the same fields that the
        // list was prepared for.
        entrada.columnas = modeloFilas_->columnas();
        CriteriosBusqueda k;
        k.tabla = tabla;
        k.Campo1 = Campo1;
        k.Campo2 = Campo2;
        k.modo = ModoBusqueda::Todos;
        // Thrown so that a missing table is reported through the same handler as a database error,
        // and before its definition is asked for.
        if (!bd.existeTabla(tabla, Qt::CaseSensitive))
            throw ErrorNumerado(dao::errTablaNoEncontrada, TextoTablaInexistente(tabla));
        modeloFilas_->Cargar(bd, entrada, PrepararConsultaBusqueda(bd.TableDefinition(tabla), entrada, k));
    } catch (const std::exception& e) {
        // What was read stays; no placeholder after a failed load.
        MostrarError(e);
        lvRegistros->setFocus();
        return;
    }
    if (modeloFilas_->rowCount() == 0) {
        modeloFilas_->AnadirMarcador();
        lvRegistros->setCurrentIndex(modeloFilas_->index(0, 0));
    } else if (!TextoInicial.isEmpty()) {
        // Highlights the first row whose second column equals TextoInicial exactly, capitals
        // included. With rows "Con leche" and "Solo", "Solo" stops at i = 1. If none matches, or
        // no text was given, no row is made current here.
        for (int i = 0; i < modeloFilas_->rowCount(); ++i)
            if (modeloFilas_->texto(i, 1) == TextoInicial) {
                lvRegistros->setCurrentIndex(modeloFilas_->index(i, 0));
                lvRegistros->scrollTo(modeloFilas_->index(i, 0));
                break;
            }
    }
    lista_->AjustarAnchos();
    lvRegistros->setFocus();
}

void frmElegirDetalle::on_btnSeleccionar_clicked()
{
    const int fila = lista_->FilaResaltada();
    // Nothing listed, or rows but none chosen: nothing is handed back.
    if (modeloFilas_->rowCount() == 0 || fila < 0) {
        NoElegir(true);
        return;
    }
    if (modeloFilas_->esMarcador(fila)) {
        // The placeholder counts as a choice, but with both texts empty.
        Elegir(QString(), QString());
        return;
    }
    // The shared list is written only when several rows are allowed; otherwise it keeps what it
    // held.
    if (SeleccionMultiple)
        SeleccionBusqueda = modeloFilas_->Seleccion(fila);
    Elegir(modeloFilas_->texto(fila, 0), modeloFilas_->texto(fila, 1));
}

void frmElegirDetalle::on_btnCancelar_clicked() { NoElegir(true); }

void frmElegirDetalle::reject() { on_btnCancelar_clicked(); }

// The keyboard starts with the highlighted row's text, or empty if there is no such row or it is
// the placeholder. Cancelling it leaves this dialog open.
void frmElegirDetalle::on_btnTeclado_clicked()
{
    const QModelIndex actual = lvRegistros->currentIndex();
    QString inicial;
    if (actual.isValid() && !modeloFilas_->esMarcador(actual.row()))
        inicial = modeloFilas_->texto(actual.row(), 1);
    if (const auto texto = MostrarTeclado(2, inicial)) {
        // Lets pending events, such as repainting where the keyboard was, run before the choice is
        // handed back.
        QApplication::processEvents();
        Elegir(QString(), *texto);
    }
}

// Enter chooses and Escape cancels with any modifier and whichever control has the focus; F5
// reloads only when pressed alone.
bool frmElegirDetalle::teclaPrevia(QKeyEvent* t)
{
    const bool sinModificador = !(t->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    switch (t->key()) {
    case Qt::Key_F5:
        if (!sinModificador)
            return false;
        CargarLista();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        on_btnSeleccionar_clicked();
        return true;
    case Qt::Key_Escape:
        on_btnCancelar_clicked();
        return true;
    default:
        return false;
    }
}

} // namespace brv
