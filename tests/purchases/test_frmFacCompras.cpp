// The purchase invoice window offscreen, on a purchase invoice registered
// from two delivery notes, a typed invoice and a purchase note of the same
// number as the first, each with its own payments: what changes by kind,
// the rows shown (a delivery note's lines under its heading, shown only),
// the payments of each document only with their sum and what is left to
// pay, the totals worked by hand against the stored document's, the save
// question before every action that leaves or prints the document, the
// prints and labels it hands on, the list, and both kinds on the salon's
// screen as the menu opens them.

#include "ApoyoCompras.h"
#include "apoyo/ImprimirQt.h"
#include "apoyo/PantallaPrincipal.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "printing/ImprimirDocumento.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "purchases/modFacCompras.h"
#include "purchases/ventanas/RegistroCompras.h"
#include "purchases/ventanas/frmFacCompras.h"
#include "schema/ClasesDocumento.h"
#include "ui/EditorCeldaRejilla.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace brv;
using pruebas::kAlbaranesCompra;

namespace {

// The window with its save recorded and every right granted.
class FacComprasPrueba : public pruebas::GuardadoAnotado<frmFacCompras> {
protected:
    bool tienePermiso(const QString&) override { return true; }
};

constexpr qint32 kDeAlbaranes = 2400003; // the invoice registered from two delivery notes, and the note of its number
constexpr qint32 kTecleada = 2400004;    // the typed invoice

// Supplier 7's purchases, dated as the fixture writes them:
// - delivery note 2400001 (05-03-2024): 2 × 3,80 at 21 % with 5,2 %
//   surcharge, 2 × 2,50 at 10 % with 1,4 %; note 2400002 (06-03-2024):
//   3 × 1,95 at 4 % with 0,5 %;
// - invoice 2400003 (10-03-2024, supplier's number F-881) of both notes by
//   a reference line each, with payments 11 (10,00) and 12 (11,28);
// - invoice 2400004 (12-03-2024), typed: 4 × 12,35 less 10 % at 21 % with
//   5,2 %, 3 × 7,15 at 10 % with 1,4 %, 5 × 3,33 at 4 % with 0,5 %; 3 %
//   prompt payment, charges 3,00, carriage 7,50; payment 13 (50,00);
// - purchase note 2400003 (11-03-2024, N-17): 1 × 10,00 at 21 %, payment
//   21 (12,10) of the notes' payments, and payment 31 of the invoices'
//   payments table for another document.
class VentanaFacCompras : public pruebas::ConDocCompras {
protected:
    void SetUp() override
    {
        ConDocCompras::SetUp();
        documento(kAlbaranesCompra, 2400001, {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Facturado"), true}},
                  {{QStringLiteral("TINTE"), 2, 3.80, 0, 21, 5.2, QStringLiteral("Tinte castaño 60 ml")},
                   {QStringLiteral("CHAMPU"), 2, 2.50, 0, 10, 1.4, QStringLiteral("Champú 500 ml")}});
        documento(kAlbaranesCompra, 2400002,
                  {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-06 00:00:00")},
                   {QStringLiteral("Facturado"), true}},
                  {{QStringLiteral("LACA"), 3, 1.95, 0, 4, 0.5, QStringLiteral("Laca fijación fuerte")}});
        documento(kFacturasCompra, kDeAlbaranes,
                  {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-10 00:00:00")},
                   {QStringLiteral("Su Factura"), QStringLiteral("F-881")}, {QStringLiteral("Forma de Pago"), 3},
                   {QStringLiteral("Tipo Portes"), QStringLiteral("D")}},
                  {{QStringLiteral("ALBARAN2400001"), 0, 0, 0, 0, 0, QString()},
                   {QStringLiteral("ALBARAN2400002"), 0, 0, 0, 0, 0, QString()}});
        documento(kFacturasCompra, kTecleada,
                  {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-12 00:00:00")},
                   {QStringLiteral("Descuento PP"), 3}, {QStringLiteral("Gastos"), 3}, {QStringLiteral("Portes"), 7.5}},
                  {{QStringLiteral("TINTE"), 4, 12.35, 10, 21, 5.2, QStringLiteral("Tinte castaño 60 ml")},
                   {QStringLiteral("CHAMPU"), 3, 7.15, 0, 10, 1.4, QStringLiteral("Champú 500 ml")},
                   {QStringLiteral("LACA"), 5, 3.33, 0, 4, 0.5, QStringLiteral("Laca fijación fuerte")}});
        documento(kNotasCompra, kDeAlbaranes,
                  {{QStringLiteral("Proveedor"), 9}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-11 00:00:00")},
                   {QStringLiteral("Su Nota"), QStringLiteral("N-17")}},
                  {{QStringLiteral("CEPILLO"), 1, 10, 0, 21, 0, QStringLiteral("Cepillo térmico")}});
        pago(QStringLiteral("Pagos a Proveedores"), 11, kDeAlbaranes, 10, QStringLiteral("2024-04-10 00:00:00"));
        pago(QStringLiteral("Pagos a Proveedores"), 12, kDeAlbaranes, 11.28, QStringLiteral("2024-05-10 00:00:00"));
        pago(QStringLiteral("Pagos a Proveedores"), 13, kTecleada, 50, QStringLiteral("2024-04-12 00:00:00"));
        pago(QStringLiteral("Pagos a Proveedores"), 31, 2400009, 50, QStringLiteral("2024-04-10 00:00:00"));
        pago(QStringLiteral("Pagos de Notas de Compra"), 21, kDeAlbaranes, 12.10, QStringLiteral("2024-04-11 00:00:00"));
    }
    void TearDown() override
    {
        ventana.reset();
        RegistrarImpresorDocumentos({});
        OlvidarVentanas();
        UsuarioActual.clear();
        ConDocCompras::TearDown();
    }
    void pago(const QString& tabla, qint32 numero, qint32 factura, double importe, const QString& vencimiento)
    {
        empresa->insertar(tabla, {{QStringLiteral("Numero Pago"), numero},
                                  {QStringLiteral("Factura"), factura},
                                  {QStringLiteral("Proveedor"), 7},
                                  {QStringLiteral("Importe"), importe},
                                  {QStringLiteral("Moneda"), 2},
                                  {QStringLiteral("Estado"), QStringLiteral("Pendiente")},
                                  {QStringLiteral("Banco"), QStringLiteral("Banco Norte")},
                                  {QStringLiteral("Vencimiento"), vencimiento}});
    }
    void formato(qint32 codigo, const QString& fichero, const QString& descripcion)
    {
        empresa->insertar(QStringLiteral("Formatos Impresion Documentos"), {{QStringLiteral("Codigo"), codigo},
                                                                           {QStringLiteral("Fichero"), fichero},
                                                                           {QStringLiteral("Descripcion"), descripcion}});
    }
    // The payments listed: number, due date, amount, state and bank.
    static QStringList pagos(const frmFacCompras& v)
    {
        QStringList r;
        for (int i = 0; i < v.lvPagos->topLevelItemCount(); ++i) {
            QStringList f;
            for (int c : {0, 1, 2, 3, 4})
                f << v.lvPagos->topLevelItem(i)->text(c);
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }
    static void tecla(QWidget* destino, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        destino->setFocus();
        QApplication::processEvents();
        QTest::keyClick(destino, Qt::Key(k), m);
        QApplication::processEvents();
    }
};

TEST_F(VentanaFacCompras, WhatChangesByKind)
{
    struct Caso {
        QString clase;
        const char* numero;
        const char* numeroProveedor;
        const char* columnaProveedor;
        const char* tablaPagos;
        const char* pregunta;
    };
    const Caso casos[] = {
        {kFacturasCompra, "Nº Factura:", "Su Nº Factura:", "Su Factura", "Pagos a Proveedores",
         "La Factura de Compra actual ha sufrido modificaciones. ¿Desea guardar los cambios?"},
        {kNotasCompra, "Nº Nota:", "Su Nº Nota:", "Su Nota", "Pagos de Notas de Compra",
         "La Nota de Compra actual ha sufrido modificaciones. ¿Desea guardar los cambios?"},
    };
    // A purchase note opens whatever the second series' switch says.
    for (const bool modoB : {false, true}) {
        ModoBActivo = modoB;
        for (const Caso& c : casos) {
            SCOPED_TRACE(qPrintable(c.clase + (modoB ? " B" : "")));
            frmFacCompras& v = abrir<frmFacCompras>(c.clase);
            ASSERT_TRUE(v.VentanaCargada());
            EXPECT_EQ(v.windowTitle(), c.clase);
            EXPECT_EQ(v.etiCampo[24]->text(), QString::fromUtf8(c.numero));
            EXPECT_EQ(v.etiCampo[3]->text(), QString::fromUtf8(c.numeroProveedor));
            EXPECT_EQ(v.PreguntaModificado, QString::fromUtf8(c.pregunta));
            EXPECT_EQ(v.PalabrasDocumento(1), QStringLiteral("Cabecera ") + c.clase);
            EXPECT_EQ(v.PalabrasDocumento(11), QString::fromUtf8(c.tablaPagos));
            EXPECT_EQ(v.PalabrasDocumento(12), QStringLiteral("Numero Pago"));
            EXPECT_EQ(v.PalabrasDocumento(15), QString::fromUtf8(c.columnaProveedor));
            // The invoiced box and its document belong to delivery notes.
            EXPECT_EQ(v.casilla(QStringLiteral("chkFacturado")), nullptr);
            EXPECT_EQ(v.bdCampo[23], nullptr);
            QStringList paginas;
            for (int i = 0; i < v.tabFichero->count(); ++i)
                paginas << v.tabFichero->tabText(i);
            EXPECT_EQ(paginas, QStringList({"&1. Datos Comerciales", "&2. Pagos"}));
            EXPECT_EQ(botonesBarra(v),
                      QStringLiteral("guardar cancelar | añadir eliminar | primero anterior siguiente ultimo | "
                                     "actualizar buscar | imprimir etiquetas | ayuda salir"));
            QStringList columnas;
            for (int i = 0; i < v.lvPagos->columnCount(); ++i)
                columnas << v.lvPagos->headerItem()->text(i);
            EXPECT_EQ(columnas, QStringList({"Num.", "Vencimiento", "Importe", "Estado", "Banco", "Domicilio Banco",
                                             "Ent.", "Suc.", "DC", "Cuenta"}));
            EXPECT_EQ(v.btnBuscar[9]->toolTip(), QStringLiteral("Muestra el pago seleccionado (F6)"));
            EXPECT_EQ(v.btnBuscar[10]->toolTip(), QStringLiteral("Imprime el pago seleccionado (F8)"));
            // The line widths are kept under the purchase invoices' keys.
            EXPECT_EQ(static_cast<const VentanaDocumento&>(v).descripcion().sufijoAnchos, QStringLiteral("FacCompras"));
        }
    }
    ModoBActivo = false;
    EXPECT_THROW(DescripcionFacCompras(kAlbaranesCompra), ErrorNumerado);
}

// Each document shows its own rows and its own payments: the invoice of
// two delivery notes their lines under bold headings, the note of the same
// number its line and its payment alone, the typed invoice its one payment.
TEST_F(VentanaFacCompras, EachDocumentShowsItsRowsAndItsPaymentsOnly)
{
    frmFacCompras& v = abrir<frmFacCompras>(kFacturasCompra, QString::number(kDeAlbaranes));
    ASSERT_EQ(v.textoCampo(24) + v.textoCampo(0), QStringLiteral("2400003"));
    EXPECT_EQ(v.textoCampo(3), QStringLiteral("F-881"));
    EXPECT_EQ(v.etiNombre[4]->text(), QStringLiteral("Cosméticos Norte S.L."));
    EXPECT_EQ(v.comPortes->currentText(), QStringLiteral("Debidos"));
    EXPECT_EQ(rejilla(v), QStringList({"|Albarán nº 2400001 del 05-03-2024|||",
                                       "TINTE|Tinte castaño 60 ml|2,00|3,80|7,60",
                                       "CHAMPU|Champú 500 ml|2,00|2,50|5,00",
                                       "|Albarán nº 2400002 del 06-03-2024|||",
                                       "LACA|Laca fijación fuerte|3,00|1,95|5,85"}));
    EXPECT_TRUE(v.lineas().index(0, 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(v.lineas().index(3, 1).data(Qt::FontRole).value<QFont>().bold());
    // Worked by hand: bases 7,60, 5,00 and 5,85 (18,45); VAT 1,596 → 1,60,
    // 0,50 and 0,234 → 0,23 (2,33); surcharge 0,3952 → 0,40, 0,07 and
    // 0,02925 → 0,03 (0,50); total 18,45 + 2,33 + 0,50 = 21,28. Each note's
    // line counts once.
    EXPECT_EQ(importes(v, {1, 4, 5, 6, 7, 8}), QStringLiteral("18,45|18,45|18,45|2,33|0,50|21,28"));
    EXPECT_EQ(textosBases(v.gridBases),
              QStringList({"7,60|21|1,60|5,2|0,40", "5,00|10|0,50|1,4|0,07", "5,85|4|0,23|0,5|0,03"}));
    EXPECT_EQ(pagos(v), QStringList({"11|10-04-2024|10,00|Pendiente|Banco Norte",
                                     "12|10-05-2024|11,28|Pendiente|Banco Norte"}));
    EXPECT_EQ(importes(v, {9, 10}), QStringLiteral("21,28|0,00"));
    // The notes' lines are only looked at: no editor opens on them.
    mostrar();
    for (const int fila : {0, 1, 4}) {
        v.gridArticulos->setCurrentIndex(v.lineas().index(fila, 5));
        v.EditarCeldaRejilla(32);
        EXPECT_FALSE(v.editorLineas->Abierto()) << fila;
        EXPECT_FALSE(v.lineas().filaEditable(fila)) << fila;
    }
    EXPECT_FALSE(v.DocumentoModificado());

    // The typed invoice: its one payment, and what is left of its total.
    v.IrDocumentoSiguiente();
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00004"));
    EXPECT_EQ(pagos(v), QStringList{"13|12-04-2024|50,00|Pendiente|Banco Norte"});
    EXPECT_EQ(importes(v, {8, 9, 10}), QStringLiteral("104,98|50,00|54,98"));
    // Back again: the first document's payments, not the second's.
    v.IrDocumentoAnterior();
    EXPECT_EQ(v.lvPagos->topLevelItemCount(), 2);
    ventana.reset();

    // The note of the same number reads nothing of the invoice.
    frmFacCompras& n = abrir<frmFacCompras>(kNotasCompra);
    ASSERT_EQ(n.textoCampo(24) + n.textoCampo(0), QStringLiteral("2400003"));
    EXPECT_EQ(n.textoCampo(3), QStringLiteral("N-17"));
    EXPECT_EQ(rejilla(n), QStringList{"CEPILLO|Cepillo térmico|1,00|10,00|10,00"});
    EXPECT_EQ(pagos(n), QStringList{"21|11-04-2024|12,10|Pendiente|Banco Norte"});
    EXPECT_EQ(importes(n, {8, 9, 10}), QStringLiteral("12,10|12,10|0,00"));
}

// Worked by hand for the typed invoice. Lines: 4 × 12,35 = 49,40 less
// 10 % (4,94) = 44,46 at 21 %; 3 × 7,15 = 21,45 at 10 %; 5 × 3,33 = 16,65
// at 4 %. Gross 87,50, line discounts 4,94, 3 % prompt payment on 82,56 is
// 2,4768 → 2,48, net 80,08. The bases after it, 43,1262, 20,8065 and
// 16,1505, round to 43,13 + 20,81 + 16,15 = 80,09: the cent goes off the
// largest, 43,12, so the bases add up to the net. VAT 9,0552 → 9,06, 2,081
// → 2,08, 0,646 → 0,65 (11,79); surcharge 2,24224 → 2,24, 0,29134 → 0,29,
// 0,08075 → 0,08 (2,61). Total 80,08 + 11,79 + 2,61 + 3,00 + 7,50 = 104,98,
// which at 166,386 are 17.467,20 pesetas, shown without decimals.
TEST_F(VentanaFacCompras, TotalsWorkedByHandAreTheStoredDocumentsTotals)
{
    MonedaDual = true;
    frmFacCompras& v = abrir<frmFacCompras>(kFacturasCompra);
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00004"));
    EXPECT_EQ(importes(v, {1, 2, 3, 4, 5, 6, 7, 8}),
              QStringLiteral("87,50|4,94|2,48|80,08|80,08|11,79|2,61|104,98"));
    EXPECT_EQ(textosBases(v.gridBases),
              QStringList({"43,12|21|9,06|5,2|2,24", "20,81|10|2,08|1,4|0,29", "16,15|4|0,65|0,5|0,08"}));
    EXPECT_EQ(rejilla(v)[0], QStringLiteral("TINTE|Tinte castaño 60 ml|4,00|12,35|44,46"));
    EXPECT_EQ(v.etiEuro[8]->text(), QStringLiteral("17.467"));

    const AjustesImportes aj = AjustesImportesEmpresa();
    for (const qint32 numero : {kTecleada, kDeAlbaranes}) {
        const TotalesDocumento guardado = CalcularTotalesDocumento(empresa->bd(), numero, kFacturasCompra, aj);
        EXPECT_DOUBLE_EQ(guardado.imp_total, numero == kTecleada ? 104.98 : 21.28) << numero;
        if (numero == kTecleada)
            EXPECT_DOUBLE_EQ(v.totales().imp_total, guardado.imp_total);
    }
    // A document in the second currency shows its total in the main one:
    // 16.639 pesetas are 100,00 euros (the total with the totals' decimals).
    documento(kFacturasCompra, 2400005, {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Moneda"), 1}},
              {{QStringLiteral("L1"), 1, 16639, 0, 0, 0}});
    frmFacCompras& p = abrir<frmFacCompras>(kFacturasCompra);
    ASSERT_EQ(p.textoCampo(0), QStringLiteral("00005"));
    EXPECT_EQ(p.etiNombre[1]->text(), QStringLiteral("Pesetas"));
    EXPECT_EQ(p.etiImportes[8]->text(), QStringLiteral("16.639,00"));
    EXPECT_EQ(p.etiEuro[8]->text(), QStringLiteral("100,00"));
    // Nothing paid of it: what is left to pay is its total in the main currency.
    EXPECT_EQ(p.lvPagos->topLevelItemCount(), 0);
    EXPECT_EQ(importes(p, {9, 10}), QStringLiteral("0,00|100,00"));
    // Without an exchange rate there is no second figure.
    CambioMonedaSecundaria = 0;
    EXPECT_EQ(abrir<frmFacCompras>(kFacturasCompra, QString::number(kTecleada)).etiEuro[8]->text(), QString());
    CambioMonedaSecundaria = 166.386;
}

// The save question comes before every action that leaves or prints the
// shown document, for a changed stored invoice as for a note: navigation,
// the list, the refresh, the search, closing, the document's print, the
// labels and the payment's print. Yes saves, No drops the edit, Cancel (or
// a save that does not go through) keeps it and does nothing.
TEST_F(VentanaFacCompras, TheSaveQuestionComesBeforeEveryActionThatLeavesOrPrintsTheDocument)
{
    documento(kNotasCompra, 2400002, {{QStringLiteral("Proveedor"), 9}}, {});
    documento(kNotasCompra, 2400004, {{QStringLiteral("Proveedor"), 9}}, {});
    formato(3, kFacturasCompra, QStringLiteral("Factura"));
    formato(4, kNotasCompra, QStringLiteral("Nota"));
    formato(5, QStringLiteral("Pagos a Proveedores"), QStringLiteral("Pago"));
    formato(6, QStringLiteral("Pagos de Notas de Compra"), QStringLiteral("Pago de nota"));
    QStringList entregados;
    RegistrarImpresorDocumentos([&entregados](const PeticionImpresionDocumento& p) {
        entregados << p.tabla + QLatin1Char('|') + p.CodigoRegistro;
    });
    RegistrarVentana(QStringLiteral("frmEtiquetas"), [&entregados](const AperturaVentana& a) {
        entregados << a.tabla + QLatin1Char('|') + a.NumeroDocumento;
    });
    const auto selectorAntes = SelectoresVentanaDocumento().documento;
    SelectoresVentanaDocumento().documento = [](QWidget*, const QString&, const QString&, const QString&) {
        return std::optional<QString>(QStringLiteral("2400004"));
    };
    struct Accion {
        const char* nombre;
        std::function<bool(FacComprasPrueba&)> hacer; // whether the window is still open afterwards
        pruebas::TrasPregunta esperado;               // once it went ahead
    };
    const Accion acciones[] = {
        {"next", [](FacComprasPrueba& v) { v.IrDocumentoSiguiente(); return true; }, {"00004", 0}},
        {"list",
         [](FacComprasPrueba& v) {
             v.CargarListaDocumentos();
             v.lvLista_ItemClick(v.modeloLista().rowCount() - 1);
             return true;
         },
         {"00004", 0}},
        {"refresh", [](FacComprasPrueba& v) { v.RefrescarDocumento(); return true; }, {"00003", 0}},
        {"search", [](FacComprasPrueba& v) { v.BuscarDocumento(); return true; }, {"00004", 0}},
        {"print Ctrl+I", [](FacComprasPrueba& v) { tecla(v.gridArticulos, Qt::Key_I, Qt::ControlModifier); return true; },
         {"00003", 1}},
        {"labels Ctrl+T", [](FacComprasPrueba& v) { tecla(v.gridArticulos, Qt::Key_T, Qt::ControlModifier); return true; },
         {"00003", 1}},
        {"payment F8", [](FacComprasPrueba& v) { tecla(v.gridArticulos, Qt::Key_F8); return true; }, {"00003", 1}},
        {"closing", [](FacComprasPrueba& v) { return !v.close(); }, {nullptr, 0}},
    };
    for (const QString& clase : {kFacturasCompra, kNotasCompra})
        for (const Accion& a : acciones)
            for (const pruebas::RespuestaGuardar& r : pruebas::RespuestasGuardar()) {
                SCOPED_TRACE(qPrintable(clase + QLatin1Char(' ') + QString::fromLatin1(a.nombre) + " answer "
                                        + QString::number(int(r.respuesta)) + (r.guardarBien ? "" : " failing save")));
                FacComprasPrueba& v = abrir<FacComprasPrueba>(clase, QString::number(kDeAlbaranes));
                mostrar();
                ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
                v.campo(19)->setText(QStringLiteral("Transportes Ruiz"));
                ASSERT_TRUE(v.DocumentoModificado());
                v.guardarBien = r.guardarBien;
                entregados.clear();
                dialogos().responder(r.respuesta);
                const bool abierta = a.hacer(v);
                pruebas::ComprobarTrasPregunta(v, r, v.guardados, a.esperado, abierta, entregados.size(), 19,
                                               QStringLiteral("Transportes Ruiz"), QStringLiteral("00003"));
                dialogos().reiniciar();
                ventana.reset();
            }
    SelectoresVentanaDocumento().documento = selectorAntes;
}

// What the prints and the labels are handed, the payment opened, and a new
// document that has nothing to hand on yet.
TEST_F(VentanaFacCompras, ThePrintsTheLabelsAndThePaymentsAreHandedTheStoredDocument)
{
    formato(12, kFacturasCompra, QStringLiteral("Factura proveedor"));
    formato(4, kFacturasCompra, QStringLiteral("Factura A4"));
    // The payments' lowest code prints, whatever order they were added in.
    formato(9, QStringLiteral("Pagos a Proveedores"), QStringLiteral("Pagaré"));
    formato(6, QStringLiteral("Pagos a Proveedores"), QStringLiteral("Pago"));
    QStringList pedidos;
    RegistrarImpresorDocumentos([&pedidos](const PeticionImpresionDocumento& p) {
        pedidos << p.tabla + QLatin1Char('|') + QString::number(p.CodigoFormato) + QLatin1Char('|') + p.CodigoRegistro
                       + QLatin1Char('|') + p.etiFormato2;
    });
    // The label window is not there yet: it says so.
    FacComprasPrueba& v = abrir<FacComprasPrueba>(kFacturasCompra, QString::number(kDeAlbaranes));
    mostrar();
    dialogos().responder(Respuesta::Aceptar);
    v.imprime_etiquetas_documento();
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("La ventana de etiquetas y disco para bancos todavía no "
                                                              "está disponible en esta versión del programa.")});
    dialogos().reiniciar();

    QStringList abiertas;
    for (const char* nombre : {"frmEtiquetas", "frmRecibosPagos"})
        RegistrarVentana(QString::fromLatin1(nombre), [&abiertas, nombre](const AperturaVentana& a) {
            abiertas << QString::fromLatin1(nombre) + QLatin1Char('|') + a.tabla + QLatin1Char('|') + a.NombreDocumento
                            + QLatin1Char('|') + a.NumeroDocumento + QLatin1Char('|') + a.CodigoBusqueda;
        });
    QStringList menu;
    for (QAction* a : v.menuImprimir->actions())
        menu << a->text();
    EXPECT_EQ(menu, QStringList({"4 - Factura A4", "12 - Factura proveedor"}));
    tecla(v.gridArticulos, Qt::Key_I, Qt::ControlModifier);
    v.menuImprimir->actions()[1]->trigger();
    v.lvPagos->setCurrentItem(v.lvPagos->topLevelItem(1));
    tecla(v.gridArticulos, Qt::Key_F8);
    v.btnBuscar[10]->click();
    EXPECT_EQ(pedidos, QStringList({"Cabecera Facturas de Compra|4|2400003|4 - Factura A4",
                                    "Cabecera Facturas de Compra|12|2400003|12 - Factura proveedor",
                                    "Pagos a Proveedores|6|12|6 - Pago", "Pagos a Proveedores|6|12|6 - Pago"}));
    tecla(v.gridArticulos, Qt::Key_T, Qt::ControlModifier);
    tecla(v.gridArticulos, Qt::Key_F6);
    v.lvPagos_DblClick();
    v.btnBuscar[9]->click();
    EXPECT_EQ(abiertas, QStringList({"frmEtiquetas|Articulos|Facturas de Compra|2400003|",
                                     "frmRecibosPagos||Pagos a Proveedores||12", "frmRecibosPagos||Pagos a Proveedores||12",
                                     "frmRecibosPagos||Pagos a Proveedores||12"}));
    EXPECT_TRUE(dialogos().preguntas().empty()) << dialogos().textos().join(QLatin1Char('|')).toStdString();

    // A new document: the user is told to save it first, and nothing is handed on.
    pedidos.clear();
    abiertas.clear();
    v.NuevoDocumento();
    ASSERT_TRUE(v.AnadiendoDocumento());
    v.lvPagos->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("99")}));
    const QString aviso = QStringLiteral(" Factura de Compra activa.\nDebe de guardar la Factura de Compra que se está creando.");
    for (const int k : {int(Qt::Key_I), int(Qt::Key_T), int(Qt::Key_F8)}) {
        dialogos().responder(Respuesta::Aceptar);
        tecla(v.gridArticulos, k, k == Qt::Key_F8 ? Qt::NoModifier : Qt::ControlModifier);
    }
    EXPECT_EQ(dialogos().textos(), QStringList({QStringLiteral("No existe ningun") + aviso,
                                                QStringLiteral("No existe ningun") + aviso,
                                                QStringLiteral("No existe ninguna") + aviso}));
    EXPECT_EQ(dialogos().preguntas()[0].titulo, kFacturasCompra);
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_TRUE(abiertas.isEmpty());
    v.CancelarEdicion();
}

// A purchase invoice or note one of whose payments a cash closing counted
// is not deleted: told in a sentence naming the closing, before any
// question, and nothing is deleted.
TEST_F(VentanaFacCompras, ADocumentWhosePaymentAClosingCountedIsNotDeletedAndTheClosingIsNamed)
{
    struct Caso {
        QString clase;
        const char* tabla;
        int pago;
        int cierre;
        QString texto;
    } casos[] = {
        {kFacturasCompra, "Pagos a Proveedores", 12, 4,
         QStringLiteral("Imposible eliminar la factura de compra nº 2400003: el cierre de caja nº 4 ya cuenta uno de "
                        "sus pagos.")},
        {kNotasCompra, "Pagos de Notas de Compra", 21, 6,
         QStringLiteral("Imposible eliminar la nota de compra nº 2400003: el cierre de caja nº 6 ya cuenta uno de sus "
                        "pagos.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase.toStdString());
        const QString tabla = QString::fromLatin1(c.tabla);
        empresa->bd().Execute(QStringLiteral("UPDATE [%1] SET [Historico]=? WHERE [Numero Pago]=?").arg(tabla),
                              {c.cierre, c.pago});
        const QString sql = QStringLiteral("SELECT [Numero] FROM [%1]").arg(CabeceraDocumento(c.clase));
        const QStringList documentos = filas(sql);
        const QStringList pagosAntes = filas(QStringLiteral("SELECT [Numero Pago] FROM [%1]").arg(tabla));
        auto& v = abrir<FacComprasPrueba>(c.clase);
        v.IrPrimerDocumento();
        ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        v.ejecutarBoton(QStringLiteral("eliminar"));
        EXPECT_EQ(dialogos().textos(), QStringList{c.texto});
        EXPECT_EQ(filas(sql), documentos);
        EXPECT_EQ(filas(QStringLiteral("SELECT [Numero Pago] FROM [%1]").arg(tabla)), pagosAntes);
        ventana.reset();
    }
}

TEST_F(VentanaFacCompras, TheListShowsTheSuppliersAndTheirNumbersAndOpensTheRowClicked)
{
    for (const QString& clase : {kFacturasCompra, kNotasCompra}) {
        SCOPED_TRACE(clase.toStdString());
        frmFacCompras& v = abrir<frmFacCompras>(clase);
        v.IrALista();
        ASSERT_TRUE(v.ListaCargada());
        const QStringList titulos = titulosLista(v), r = filasLista(v);
        if (clase == kFacturasCompra) {
            EXPECT_EQ(titulos, QStringList({"Num.", "Fecha", "Proveedor", "Su Nº Factura:"}));
            EXPECT_EQ(r, QStringList({"2400003|10-03-2024|7. Cosméticos Norte S.L.|F-881",
                                      "2400004|12-03-2024|7. Cosméticos Norte S.L.|"}));
            // The shown document's row is selected; a click shows another.
            EXPECT_EQ(v.lvLista->currentIndex().row(), 1);
            v.lvLista_ItemClick(0);
            EXPECT_EQ(v.textoCampo(0), QStringLiteral("00003"));
            EXPECT_EQ(v.lvPagos->topLevelItemCount(), 2);
            EXPECT_EQ(v.tabLista->currentIndex(), 1);
        } else {
            EXPECT_EQ(titulos, QStringList({"Num.", "Fecha", "Proveedor", "Su Nº Nota:"}));
            EXPECT_EQ(r, QStringList{"2400003|11-03-2024|9. Distribuciones Sur|N-17"});
        }
        ventana.reset();
    }
}

// Both kinds as the menu opens them, on the salon's 1024 × 768 screen, each
// page and the list: each frame wholly inside the MDI area. With
// BRV_CAPTURAS set, the pictures go into that folder.
TEST_F(VentanaFacCompras, BothKindsOpenFromTheMenuAndFitTheSalonScreen)
{
    RegistrarVentanasCompras();
    pruebas::PantallaPrincipal pantalla;
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    const auto foto = [&](const QString& nombre) {
        if (!carpeta.isEmpty())
            pantalla.principal.grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
    };
    for (const QString& clase : {kFacturasCompra, kNotasCompra}) {
        SCOPED_TRACE(clase.toStdString());
        QMdiSubWindow* marco = nullptr;
        auto* v = pruebas::AbrirDesdeMenu<frmFacCompras>(pantalla, FormularioDeDocumento(clase), clase, marco);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(FormularioDeDocumento(clase), QStringLiteral("frmFacCompras"));
        EXPECT_TRUE(v->VentanaCargada());
        EXPECT_EQ(v->windowTitle(), clase);
        EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry()));
        const QString base = clase == kFacturasCompra ? QStringLiteral("factura-compra") : QStringLiteral("nota-compra");
        v->IrPrimerDocumento();
        foto(base);
        v->tabFichero->setCurrentIndex(1);
        QApplication::processEvents();
        // The payments' buttons take a finger.
        EXPECT_GE(v->btnBuscar[9]->height(), 30);
        EXPECT_TRUE(v->tabFichero->currentWidget()->rect().contains(v->btnBuscar[10]->geometry()));
        foto(base + QStringLiteral("-pagos"));
        v->IrALista();
        foto(base + QStringLiteral("-lista"));
        v->IrAFicha();
        marco->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(dialogos().preguntas().empty()) << dialogos().textos().join(QLatin1Char('|')).toStdString();
}

} // namespace
