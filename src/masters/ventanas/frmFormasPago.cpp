/*
 * Sets up the payment-method record window on VentanaFichero: the base receives a description of
 * the table and its fields, and the overridden hooks add the check box, the grid of instalments
 * and the two person tabs. The instalment count governs the plan: habilita_pagos opens the rows up
 * to it and empties the rest when the count field is left, when the controls are enabled and again
 * before a save. Saving goes through comprueba_porcentajes, which may rewrite the last percentage
 * in its field; escribirExtra then zeroes the unused instalments in the recordset and ends with
 * ExigirPlanPagosValido.
 */
#include "masters/ventanas/frmFormasPago.h"

#include "core/Dialogos.h"
#include "core/modFormatos.h"
#include "masters/modFormasPago.h"
#include "masters/ventanas/CampoCifra.h"
#include "masters/ventanas/NotasMaestro.h"
#include "masters/ventanas/PestanaPersonas.h"
#include "printing/modRecibosFormaPago.h"
#include "ui/SalidaCampo.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace brv {

namespace {

// These numbers index campo() and etiCampo and must match the ones given to the entries of
// d.campos.
constexpr int kFpCodigo = 0, kFpNumeroPagos = 1, kFpNombre = 2;
// Fields 0 to 2 plus twelve pairs of days and percentage make 27 fields, so the last number is 26.
constexpr int kFpUltimo = CampoPorcentajePago(kMaximoPagosFormaPago); // bdCampo(26), tagged "ULTIMO"
// Tab positions, in the order of d.pestanas; 0 is the record's own tab.
constexpr int kPaginaClientesFp = 1, kPaginaProveedoresFp = 2;

} // namespace

DescripcionFichero DescripcionFormasPago()
{
    DescripcionFichero d;
    d.tabla = QStringLiteral("Formas de Pago");
    d.titulo = QStringLiteral("Formas de Pago");
    d.nombreVentana = QStringLiteral("frmFormasPago");
    d.areaPermiso = QStringLiteral("C5");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("forma de pago"), Genero::Femenino);
    d.campos = {{kFpCodigo, QStringLiteral("Codigo"), QStringLiteral("Código:"), 2, false, true},
                {kFpNumeroPagos, QStringLiteral("Numero Pagos"), QStringLiteral("Num. Pagos:"), 2, true, true},
                {kFpNombre, QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 40, true}};
    // escribirExtra builds the same column names from the same patterns, so a renamed column has
    // to change in both places.
    for (int k = 1; k <= kMaximoPagosFormaPago; ++k) {
        d.campos.push_back({CampoDiasPago(k), QStringLiteral("Dias Pago %1").arg(k),
                            QStringLiteral("Dias Pago %1:").arg(k), 3, false, true});
        d.campos.push_back({CampoPorcentajePago(k), QStringLiteral("Porcentaje Pago %1").arg(k),
                            QStringLiteral("Porcentaje Pago %1:").arg(k), 6});
    }
    d.columnas = {{QStringLiteral("Cod."), QStringLiteral("Codigo"), 800, 2},
                  {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 2100}};
    d.pestanas = {QStringLiteral(" Datos &Generales"), QStringLiteral("&Clientes"), QStringLiteral("&Proveedores")};
    d.pestanasRegistro = 1;
    d.codigosProtegidos = {0};
    d.campoNombre = kFpNombre;
    d.codigoAcotado = true;
    d.duplicarGuardado = true;
    d.etiquetaLista = 28;
    return d;
}

frmFormasPago::frmFormasPago(QWidget* padre) : VentanaFichero(DescripcionFormasPago(), padre)
{
    setObjectName(QStringLiteral("frmFormasPago"));
    // Loading starts here and not in the base constructor, because a virtual hook called while the
    // base is being built would not reach this class's overrides.
    cargar();
}

frmFormasPago::~frmFormasPago() = default;

// ------------------------------------------------------------------ building

void frmFormasPago::crearControles()
{
    QGridLayout* r = rejilla(0);
    QWidget* p = r->parentWidget();
    for (int i : {kFpCodigo, kFpNumeroPagos})
        campo(i)->setMaximumWidth(70);

    ChkMostrar = new QCheckBox(QStringLiteral("Mostrar en TPV"), p);
    ChkMostrar->setObjectName(QStringLiteral("ChkMostrar"));
    ChkMostrar->setMinimumHeight(36);
    r->addWidget(ChkMostrar, filaLibre(0), 1);
    connect(ChkMostrar, &QCheckBox::toggled, this, [this] { alCambiar(); });
    // The box is created after the fields, so Qt would visit it after them; these two calls put it
    // between the name and the first instalment's days.
    QWidget::setTabOrder(campo(kFpNombre), ChkMostrar);
    QWidget::setTabOrder(ChkMostrar, campo(CampoDiasPago(1)));

    // Fills Label23, which habilita_pagos indexes, so it must run before any row is opened or
    // closed.
    crearPlan();
    // Leaving the field with 3 in it empties and disables rows 4 to 12. An empty count changes
    // nothing.
    campo(kFpNumeroPagos)->installEventFilter(new FiltroSalidaCampo(this, [this](QObject*) {
        if (!textoCampo(kFpNumeroPagos).isEmpty())
            habilita_pagos(ConvertirTextoAInteger(textoCampo(kFpNumeroPagos)));
    }));

    // The lambdas capture the window, not values, so each call reads the record shown at that
    // moment. The third answers false during an add or with no records.
    const PestanaPersonas::Registro registro{[this] { return textoCampo(kFpCodigo); },
                                             [this] { return textoCampo(kFpNombre); },
                                             [this] { return HayRegistros() && !EnAlta(); }};
    clientes_ = new PestanaPersonas({QStringLiteral("Clientes"), QStringLiteral("Forma de Pago"),
                                     QStringLiteral("frmClientes"), QStringLiteral("C51"),
                                     QStringLiteral("Clientes de la Forma de Pago: "), "lvClientes", "toolClientes"},
                                    registro, this);
    proveedores_ = new PestanaPersonas({QStringLiteral("Proveedores"), QStringLiteral("Forma de Pago"),
                                        QStringLiteral("frmProveedores"), QStringLiteral("C51"),
                                        QStringLiteral("Proveedores de la Forma de Pago: "), "lvProveedores",
                                        "toolProveedores"},
                                       registro, this);
    clientes_->crear(rejilla(kPaginaClientesFp));
    proveedores_->crear(rejilla(kPaginaProveedoresFp));
    // These public pointers are copies, so they are taken only after crear has run on both tabs.
    toolClientes = clientes_->barra;
    lvClientes = clientes_->lista;
    toolProveedores = proveedores_->barra;
    lvProveedores = proveedores_->lista;
    // Connected last, since the slot uses the two lists assigned just above.
    connect(tabFichero, &QTabWidget::currentChanged, this, &frmFormasPago::tabFichero_Click);
}

void frmFormasPago::crearPlan()
{
    // The twelve instalments in two columns of six, each a row of its days
    // and its percentage with the "%" after it.
    QGridLayout* r = rejilla(0);
    QWidget* p = r->parentWidget();
    auto* plan = new QGridLayout;
    plan->setHorizontalSpacing(8);
    for (int k = 1; k <= kMaximoPagosFormaPago; ++k) {
        // Integer division picks the half: k = 3 gives row 2, column 0, while k = 9 gives row 2,
        // column 6. Each half fills five columns, 0 to 4 or 6 to 10.
        const int fila = (k - 1) % 6, columna = (k - 1) / 6 * 6;
        for (int i : {CampoDiasPago(k), CampoPorcentajePago(k)}) {
            // Taken out of the page grid before joining the nested one; removeWidget neither
            // deletes the widget nor changes its parent.
            r->removeWidget(campo(i));
            r->removeWidget(etiCampo[size_t(i)]);
            campo(i)->setAlignment(Qt::AlignRight);
            campo(i)->setMaximumWidth(i == CampoDiasPago(k) ? 60 : 80);
        }
        plan->addWidget(etiCampo[size_t(CampoDiasPago(k))], fila, columna);
        plan->addWidget(campo(CampoDiasPago(k)), fila, columna + 1);
        plan->addWidget(etiCampo[size_t(CampoPorcentajePago(k))], fila, columna + 2);
        plan->addWidget(campo(CampoPorcentajePago(k)), fila, columna + 3);
        auto* porciento = new QLabel(QStringLiteral("%"), p);
        porciento->setObjectName(QStringLiteral("Label23_%1").arg(k - 1));
        plan->addWidget(porciento, fila, columna + 4);
        Label23.push_back(porciento);
        InstalarCampoCifra(this, campo(CampoPorcentajePago(k)));
    }
    // Column 5 is the gap between the halves; column 11, past the second half, takes the spare
    // width so the fields stay together.
    plan->setColumnMinimumWidth(5, 24);
    plan->setColumnStretch(11, 1);
    campo(kFpUltimo)->setProperty("Tag", QStringLiteral("ULTIMO"));
    r->addLayout(plan, filaLibre(0), 0, 1, 2);
}

// ------------------------------------------------------------------ the record

void frmFormasPago::leerExtra(const dao::Recordset& rs)
{
    ChkMostrar->setChecked(rs(QStringLiteral("Mostrar en TPV")).toBool());
}

void frmFormasPago::limpiarExtra()
{
    ChkMostrar->setChecked(false);
    LimpiarClientesFormaPago();
    LimpiarProveedoresFormaPago();
}

void frmFormasPago::valoresPorDefecto()
{
    ChkMostrar->setChecked(false);
}

void frmFormasPago::habilitarExtra(bool activo)
{
    ChkMostrar->setEnabled(activo);
    clientes_->habilitar(activo);
    proveedores_->habilitar(activo);
    // Opens all the "%" labels first; habilita_pagos below then closes those past the count, so it
    // has to come after. It is skipped when disabling, as it would enable rows 1 to the count
    // again.
    for (QLabel* l : Label23)
        l->setEnabled(activo);
    // A record shown keeps only its own instalments open; with no count
    // (the first record of an empty table) all twelve stay open.
    if (activo && !textoCampo(kFpNumeroPagos).isEmpty())
        habilita_pagos(ConvertirTextoAInteger(textoCampo(kFpNumeroPagos)));
}

// Empties both lists so they cannot show the people of the record read before; nothing is reloaded
// here.
void frmFormasPago::despuesDeLeer()
{
    LimpiarClientesFormaPago();
    LimpiarProveedoresFormaPago();
}

// Closing a row erases it: going from 4 to 2 clears rows 3 and 4, and going back to 4 reopens them
// empty. A count of 0 closes every row.
void frmFormasPago::habilita_pagos(int numeroPagos)
{
    for (int k = 1; k <= kMaximoPagosFormaPago; ++k) {
        const bool abierto = k <= numeroPagos;
        for (int i : {CampoDiasPago(k), CampoPorcentajePago(k)}) {
            if (!abierto)
                campo(i)->clear();
            campo(i)->setEnabled(abierto);
            etiCampo[size_t(i)]->setEnabled(abierto);
        }
        Label23[size_t(k - 1)]->setEnabled(abierto);
    }
}

// Runs from the checks before a save. Each refusal tells the user, puts the focus on a field to
// correct and returns false; a last percentage that can be corrected is changed in its field and
// the save goes on.
bool frmFormasPago::comprueba_porcentajes()
{
    const QString titulo = descripcion().titulo;
    const int numeroPagos = ConvertirTextoAInteger(textoCampo(kFpNumeroPagos));
    // Tested before the loops below, because a count of 13 would ask for a percentage field past
    // the last one.
    if (numeroPagos > kMaximoPagosFormaPago) {
        Mensaje(QStringLiteral("El número de pagos no puede ser mayor que %1.").arg(kMaximoPagosFormaPago),
                Botones::Aceptar, Icono::Informacion, titulo);
        campo(kFpNumeroPagos)->setFocus();
        return false;
    }
    // The rows follow the count typed, even when its field was not left.
    habilita_pagos(numeroPagos);
    // With no instalments there is nothing to add up, and porcentajes.back() further down needs at
    // least one entry.
    if (numeroPagos == 0)
        return true;
    std::vector<double> porcentajes;
    for (int k = 1; k <= numeroPagos; ++k)
        porcentajes.push_back(ConvertirTextoASingle(textoCampo(CampoPorcentajePago(k))));
    // ultimo is what the last instalment must hold to reach 100. With 30, 30 and 30 it is 40,
    // which replaces the last 30; with 60, 50 and 10 it is -10, so the user must correct the
    // earlier ones.
    const CuadrePorcentajes cuadre = ComprobarPorcentajes(porcentajes);
    if (!cuadre.cuadraba) {
        if (cuadre.ultimo < 0) {
            Mensaje(QStringLiteral("Los porcentajes de los pagos anteriores al último ya suman más del 100%: "
                                   "corríjalos antes de guardar."),
                    Botones::Aceptar, Icono::Informacion, titulo);
            campo(CampoPorcentajePago(1))->setFocus();
            return false;
        }
        Mensaje(kAvisoPorcentajesPagos, Botones::Aceptar, Icono::Critico, titulo);
        campo(CampoPorcentajePago(numeroPagos))->setText(FormatearValor(cuadre.ultimo));
        // Keeps the vector in step with the field, since the check that follows reads the vector.
        porcentajes.back() = cuadre.ultimo;
    }
    const QString motivo = MotivoPlanPagosNoValido(numeroPagos, porcentajes);
    if (!motivo.isEmpty()) {
        Mensaje(motivo, Botones::Aceptar, Icono::Informacion, titulo);
        campo(CampoPorcentajePago(1))->setFocus();
        return false;
    }
    return true;
}

bool frmFormasPago::comprobarAntesDeGuardar()
{
    return comprueba_porcentajes();
}

void frmFormasPago::escribirExtra(dao::Recordset& rs)
{
    rs.setValue(QStringLiteral("Mostrar en TPV"), ChkMostrar->isChecked());
    // Instalments past the count hold nothing, whatever their fields show.
    const int numeroPagos = rs(QStringLiteral("Numero Pagos")).toInt();
    // The count comes from the recordset, so the base must have written the fields by now. A count
    // of 3 zeroes instalments 4 to 12; a count of 12 zeroes none.
    for (int k = numeroPagos + 1; k <= kMaximoPagosFormaPago; ++k) {
        rs.setValue(QStringLiteral("Dias Pago %1").arg(k), 0);
        rs.setValue(QStringLiteral("Porcentaje Pago %1").arg(k), 0.0);
    }
    // Stays last, so that it receives the record with the unused instalments already zeroed.
    ExigirPlanPagosValido(rs);
}

// Returns true when the key has been dealt with. A person tab is offered the key only while it is
// the current one.
bool frmFormasPago::teclaExtra(QKeyEvent* evento)
{
    const int pagina = tabFichero->currentIndex();
    if (pagina == kPaginaClientesFp && clientes_->tecla(evento))
        return true;
    if (pagina == kPaginaProveedoresFp && proveedores_->tecla(evento))
        return true;
    const bool intro = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that one is ignored; with Shift or Ctrl the
    // key is not taken here. The field can hold the focus only while row 12 is open.
    if (intro && !(evento->modifiers() & ~Qt::KeypadModifier) && QApplication::focusWidget() == campo(kFpUltimo)) {
        // The last field asks to save a record being added or changed, and
        // the focus stays.
        if (PreguntarGuardarUltimoCampo(*this))
            tabFichero_Click(0);
        // Taken whatever the answer to the question was.
        return true;
    }
    return false;
}

void frmFormasPago::tabFichero_Click(int pestana)
{
    if (pestana == 0) {
        // A disabled field cannot take the focus, as when the count is 0, so the focus then stays
        // where it is.
        if (QLineEdit* dias = campo(CampoDiasPago(1)); dias->isEnabled())
            dias->setFocus();
    } else if (HayRegistros()) {
        (pestana == kPaginaClientesFp ? lvClientes : lvProveedores)->setFocus();
    }
}

// ------------------------------------------------------------------ customers and suppliers

void frmFormasPago::CabecerasClientesFormaPago() { clientes_->Cabeceras(); }
void frmFormasPago::CabecerasProveedoresFormaPago() { proveedores_->Cabeceras(); }
// The forwarders in this group use the tab objects directly, so crearControles must have created
// them first; limpiarExtra and despuesDeLeer depend on that too.
void frmFormasPago::LimpiarClientesFormaPago() { clientes_->Limpiar(); }
void frmFormasPago::LimpiarProveedoresFormaPago() { proveedores_->Limpiar(); }
void frmFormasPago::CargarClientesFormaPago() { clientes_->Cargar(); }
void frmFormasPago::CargarProveedoresFormaPago() { proveedores_->Cargar(); }
void frmFormasPago::AbrirClienteFormaPago() { clientes_->Abrir(); }
void frmFormasPago::AbrirProveedorFormaPago() { proveedores_->Abrir(); }
void frmFormasPago::ImprimirClientesFormaPago(bool soloSeleccion) { clientes_->Imprimir(soloSeleccion); }
void frmFormasPago::ImprimirProveedoresFormaPago(bool soloSeleccion) { proveedores_->Imprimir(soloSeleccion); }

} // namespace brv
