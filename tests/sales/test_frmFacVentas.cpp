// The sales invoice window offscreen, on invoices made from a ticket and
// from delivery notes and on a sales note of the same number: what changes
// by kind, the rows shown (a delivery note's lines under its reference,
// never stored as lines), the tickets and receipts of each document only,
// the totals it shares with the document window, the issued invoice locked,
// the lines priced for the shown customer, the save question before every
// action that leaves the document, the side keys and buttons, the list, the
// invoice a conversion opens, both kinds on the salon's screen, and a
// payment method that does not exist offered once for a quick add.

#include "ApoyoFacVentas.h"
#include "apoyo/ImprimirQt.h"
#include "apoyo/PantallaPrincipal.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/ventanas/AbrirFicha.h"
#include "masters/ventanas/RegistroMaestros.h"
#include "platform/settings/Configuracion.h"
#include "printing/ImprimirDocumento.h"
#include "sales/ventanas/RegistroVentas.h"
#include "sales/ventanas/frmDocVentas.h"
#include "sales/ventanas/frmFacVentas.h"
#include "ui/EditorCeldaRejilla.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace brv;

namespace {

const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kNotas = QStringLiteral("Notas de Venta");
const QString kAlbaranes = QStringLiteral("Albaranes de Venta");

using FacVentasPrueba = pruebas::GuardadoAnotado<frmFacVentas>;

class VentanaFacVentas : public pruebas::ConFacVentas {
protected:
    void TearDown() override
    {
        RegistrarImpresorDocumentos({});
        OlvidarVentanas();
        for (const char* clave : {"Activar", "foral"})
            GuardarConfiguracion(QStringLiteral("tBai"), QString::fromLatin1(clave), QString());
        ConFacVentas::TearDown();
    }
    static QStringList filasLista(const QTreeWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            QStringList f;
            for (int c = 0; c < l->columnCount(); ++c)
                f << l->topLevelItem(i)->text(c);
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }
    // The receipts listed: number and amount.
    static QStringList recibos(const frmFacVentas& v)
    {
        QStringList r;
        for (int i = 0; i < v.lvRecibos->topLevelItemCount(); ++i)
            r << v.lvRecibos->topLevelItem(i)->text(0) + QLatin1Char(' ') + v.lvRecibos->topLevelItem(i)->text(2);
        return r;
    }
    // A key typed in a control that has the focus (the window takes keys before it).
    static void tecla(QWidget* destino, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        destino->setFocus();
        QApplication::processEvents();
        QTest::keyClick(destino, Qt::Key(k), m);
        QApplication::processEvents();
    }
    // Plain documents of a kind, one line each of 10,00 at 21 %.
    void sencillos(const QString& clase, std::initializer_list<qint32> numeros, qint32 cliente = 1)
    {
        for (qint32 n : numeros)
            documento(clase, n, {{QStringLiteral("Cliente"), cliente}},
                      {{QStringLiteral("L%1").arg(n), 1, 10, 0, 21, 0}});
    }
};

TEST_F(VentanaFacVentas, WhatChangesByKind)
{
    struct Caso {
        QString clase;
        QString pestana;
        bool cierreCaja;
        QString tabla;
        QString pregunta;
        int documentos; // rows of the list
    };
    const Caso casos[] = {
        {kFacturas, QStringLiteral("&5.Recibos"), true, QStringLiteral("Recibos de Clientes"),
         QStringLiteral("La Factura de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?"), 3},
        {kNotas, QStringLiteral("&5.Cobros"), false, QStringLiteral("Cobros de Notas de Venta"),
         QStringLiteral("La Nota de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?"), 1},
    };
    // Sales notes are shown whatever the second series' switch says.
    for (const bool modoB : {false, true})
        for (const Caso& c : casos) {
            SCOPED_TRACE(qPrintable(c.clase + (modoB ? " B" : "")));
            ModoBActivo = modoB;
            frmFacVentas& v = abrir<frmFacVentas>(c.clase);
            ASSERT_TRUE(v.VentanaCargada());
            EXPECT_EQ(v.windowTitle(), c.clase);
            EXPECT_EQ(v.tabFichero->count(), 5);
            EXPECT_EQ(v.tabFichero->tabText(4), c.pestana);
            EXPECT_EQ(v.tabFichero->isTabVisible(3), c.cierreCaja);
            EXPECT_EQ(v.chkCierreCaja != nullptr, c.cierreCaja);
            EXPECT_EQ(!v.lvTickets->isHidden(), c.cierreCaja);
            EXPECT_EQ(!v.etiTickets->isHidden(), c.cierreCaja);
            EXPECT_EQ(!v.cmdSend->isHidden(), c.cierreCaja);
            EXPECT_EQ(v.PalabrasDocumento(10), c.tabla);
            EXPECT_EQ(v.PreguntaModificado, c.pregunta);
            EXPECT_EQ(v.etiCampo[24]->text(), QStringLiteral("Número:"));
            EXPECT_EQ(v.etiCampo[2]->text(), QStringLiteral("Factura:"));
            EXPECT_EQ(v.comAplicar->itemText(1), QStringLiteral("Base Imponible"));
            EXPECT_EQ(v.comPortes->itemText(0), QStringLiteral("Debidos"));
            // The last document, and the text fields as long as their columns.
            EXPECT_EQ(v.textoCampo(0), QStringLiteral("00003"));
            EXPECT_EQ(v.campo(11)->maxLength(), 40);
            EXPECT_EQ(v.campo(17)->maxLength(), 17);
            EXPECT_TRUE(v.campo(2)->isReadOnly());
            v.CargarLista();
            EXPECT_EQ(v.modeloLista().rowCount(), c.documentos);
            // Thirteen buttons on the toolbar.
            int botones = 0;
            for (QAction* a : v.toolFichero->actions())
                botones += a->isSeparator() ? 0 : 1;
            EXPECT_EQ(botones, 13);
            EXPECT_EQ(v.toolFichero->findChild<QAction*>(QStringLiteral("siguiente"))->statusTip(),
                      QStringLiteral("Muestra los datos del siguiente ") + v.PalabrasDocumento(1));
            // The widths are kept under the window's own keys.
            v.gridArticulos->setColumnWidth(1, 321);
            EXPECT_TRUE(v.close());
            EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol1FacVentas")),
                      QString::number(321 * 15));
            ventana.reset();
        }
}

TEST_F(VentanaFacVentas, AnInvoiceMadeFromATicketShowsItsTicketAndItsReceiptLocked)
{
    frmFacVentas& v = abrir<frmFacVentas>(kFacturas, QStringLiteral("1"));
    EXPECT_EQ(v.textoCampo(24) + QLatin1Char('/') + v.textoCampo(0), QStringLiteral("00/00001"));
    EXPECT_EQ(v.textoCampo(2), QStringLiteral("F24 - 1"));
    EXPECT_EQ(v.etiNombre[4]->text(), QStringLiteral("Peluquería Ana S.L."));
    // The ticket's lines at their prices without VAT: 2 × 10,00 and 5,00.
    EXPECT_EQ(rejilla(v), QStringList({"SERV1|Servicio 1|2,00|10,00|20,00", "SERV2|Servicio 2|1,00|5,00|5,00"}));
    EXPECT_EQ(importes(v, {4, 6, 8}), QStringLiteral("25,00|5,25|30,25"));
    EXPECT_EQ(filasLista(v.lvTickets), QStringList{"20000100|14-03-2024|30,25"});
    QStringList propios;
    for (const QString& r : filas(QStringLiteral("SELECT [Numero Recibo] FROM [Recibos de Clientes] WHERE [Factura]=1")))
        propios << r;
    ASSERT_EQ(v.lvRecibos->topLevelItemCount(), propios.size());
    EXPECT_EQ(v.lvRecibos->topLevelItem(0)->text(0), propios.at(0));
    EXPECT_EQ(v.lvRecibos->topLevelItem(0)->text(2), QStringLiteral("30,25"));
    EXPECT_EQ(importes(v, {9, 10}), QStringLiteral("30,25|0,00"));
    // Issued: the button says so and the document is only looked at.
    EXPECT_EQ(v.cmdMandarTbai->text(), QStringLiteral("Factura Emitida"));
    EXPECT_TRUE(v.SoloLectura());

    // A ticket on account shows what was handed over.
    v.IrDocumentoSiguiente();
    EXPECT_EQ(v.textoCampo(2), QStringLiteral("F24 - 2"));
    EXPECT_EQ(filasLista(v.lvTickets), QStringList{"20000110|14-03-2024|10,00"});
    EXPECT_EQ(importes(v, {8, 9, 10}), QStringLiteral("30,25|30,25|0,00"));
}

TEST_F(VentanaFacVentas, AnInvoiceOfDeliveryNotesShowsTheirLinesUnderTheirHeadings)
{
    frmFacVentas& v = abrir<frmFacVentas>(kFacturas);
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
    EXPECT_EQ(rejilla(v), QStringList({"|Albarán nº 2400001 del 05-03-2024|||",
                                       "TINTE04|Tinte castaño claro|2,00|8,95|17,90",
                                       "CHAMP01|Champú reparador|1,00|12,50|12,50",
                                       "|Albarán nº 2400002 del 06-03-2024|||",
                                       "LIBRO|Manual de color|1,00|24,00|24,00",
                                       "MASCAR|Mascarilla hidratante|1,00|6,20|6,20"}));
    EXPECT_TRUE(v.lineas().index(3, 1).data(Qt::FontRole).value<QFont>().bold());
    // Worked by hand: 30,40 at 21 % (6,384), 24,00 at 4 % (0,96), 6,20 at
    // 10 % (0,62); net 60,60, VAT 7,964, total 68,564.
    EXPECT_EQ(importes(v, {1, 4, 5, 6, 8}), QStringLiteral("60,60|60,60|60,60|7,96|68,56"));
    EXPECT_EQ(textosBases(v.gridBases), QStringList({"30,40|21|6,38||", "24,00|4|0,96||", "6,20|10|0,62||"}));
    EXPECT_EQ(recibos(v), QStringList({"101 30,00", "102 38,56"}));
    EXPECT_EQ(importes(v, {9, 10}), QStringLiteral("68,56|0,00"));
    // A ticket that no longer exists: no date, no amount.
    EXPECT_EQ(filasLista(v.lvTickets), QStringList{"20000300||0,00"});
    EXPECT_FALSE(v.SoloLectura());
    EXPECT_EQ(v.cmdMandarTbai->text(), QStringLiteral("Emitir Factura"));
    EXPECT_TRUE(v.textoCampo(2).isEmpty());
}

TEST_F(VentanaFacVentas, ASalesNoteReadsNothingOfTheInvoiceOfItsNumber)
{
    frmFacVentas& v = abrir<frmFacVentas>(kNotas);
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
    EXPECT_EQ(rejilla(v), QStringList{"A|Corte|1,00|10,00|10,00"});
    EXPECT_EQ(recibos(v), QStringList{"501 12,10"});
    EXPECT_EQ(importes(v, {8, 9, 10}), QStringLiteral("12,10|12,10|0,00"));
    EXPECT_EQ(v.lvTickets->topLevelItemCount(), 0);
    EXPECT_TRUE(v.textoCampo(2).isEmpty());
    EXPECT_FALSE(v.SoloLectura());
    // An invoice of its number with a TicketBAI identifier changes nothing of the note.
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Facturas de Venta] SET [SerieE]='F24', [NumeroE]=9 WHERE [Numero]=3"));
    v.TicketBaiActivo = true;
    v.RefrescarDocumento();
    EXPECT_EQ(v.cmdMandarTbai->text(), QStringLiteral("Emitir Factura"));
    EXPECT_FALSE(v.SoloLectura());
    v.CargarLista();
    ASSERT_EQ(v.modeloLista().rowCount(), 1);
    EXPECT_EQ(v.modeloLista().texto(0, 1), QString());
}

// The delivery notes' lines are only looked at: no editor opens on them, a
// new line goes below a note, a note goes away with its reference, and a
// write stores the references as they were, never the notes' lines.
TEST_F(VentanaFacVentas, ADeliveryNotesLinesAreShownNeverEditedNorStored)
{
    frmFacVentas& v = abrir<frmFacVentas>(kFacturas);
    mostrar();
    v.gridArticulos->setFocus();
    for (const int fila : {0, 1}) {
        v.gridArticulos->setCurrentIndex(v.lineas().index(fila, 5));
        tecla(v.gridArticulos, Qt::Key_7);
        EXPECT_FALSE(v.editorLineas->Abierto()) << fila;
        v.MostrarEditorCelda(32);
        EXPECT_FALSE(v.editorLineas->Abierto()) << fila;
    }
    EXPECT_FALSE(v.DocumentoModificado());
    // On the last line of its own the editor opens as anywhere.
    v.gridArticulos->setCurrentIndex(v.lineas().index(5, 5));
    tecla(v.gridArticulos, Qt::Key_3);
    EXPECT_TRUE(v.editorLineas->Abierto());
    tecla(v.txtEdit, Qt::Key_Escape);
    v.CancelarEdicion();

    // A new line on a note's line goes below the note and changes the document.
    v.gridArticulos->setCurrentIndex(v.lineas().index(1, 0));
    v.nuevo_articulo();
    EXPECT_TRUE(v.DocumentoModificado());
    EXPECT_EQ(v.gridArticulos->currentIndex().row(), 3);
    EXPECT_TRUE(v.lineas().filaEditable(3));
    EXPECT_EQ(v.lineas().index(4, 1).data().toString(), QStringLiteral("Albarán nº 2400002 del 06-03-2024"));
    // Removing a note's line takes the note (its reference and its lines) away.
    v.eliminar_articulo(6);
    EXPECT_EQ(rejilla(v), QStringList({"|Albarán nº 2400001 del 05-03-2024|||",
                                       "TINTE04|Tinte castaño claro|2,00|8,95|17,90",
                                       "CHAMP01|Champú reparador|1,00|12,50|12,50", "||||",
                                       "MASCAR|Mascarilla hidratante|1,00|6,20|6,20"}));
    // 30,40 at 21 % (6,384) and 6,20 at 10 % (0,62): 36,60 + 7,004 = 43,604.
    EXPECT_EQ(importes(v, {8}), QStringLiteral("43,60"));
    // The write keeps the reference, leaves the blank row and the note's lines
    // out (the company lets invoices of delivery notes be changed).
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ModificarFacturasAlbaranes"), QStringLiteral("Si"));
    const bool escrito = v.EscribirDocumento().has_value();
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ModificarFacturasAlbaranes"), QString());
    ASSERT_TRUE(escrito);
    EXPECT_EQ(filas(QStringLiteral("SELECT [Linea], [Articulo], [Descripcion] FROM [Lineas Facturas de Venta] "
                                   "WHERE [Numero]=3 ORDER BY [Linea]")),
              QStringList({"1|ALBARAN2400001|", "2|MASCAR|Mascarilla hidratante"}));
}

TEST_F(VentanaFacVentas, AnIssuedInvoiceIsLockedWithTheReasonInTheStatusBar)
{
    RegistrarVentanasVentas();
    pruebas::PantallaPrincipal pantalla;
    AbrirFichaRegistro(QStringLiteral("frmFacVentas"), QStringLiteral("1"), kFacturas);
    QApplication::processEvents();
    QMdiSubWindow* marco = pantalla.area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    auto* v = qobject_cast<frmFacVentas*>(marco->widget());
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->textoCampo(0), QStringLiteral("00001"));
    EXPECT_EQ(pantalla.principal.statusBar()->currentMessage(),
              QStringLiteral("Este documento ya ha sido emitido, no se puede alterar"));
    for (int i : {1, 4, 11, 17, 20, 22})
        EXPECT_TRUE(v->campo(i)->isReadOnly()) << i;
    EXPECT_TRUE(v->findChild<QPlainTextEdit*>(QStringLiteral("bdCampo5"))->isReadOnly());
    for (QWidget* w : std::initializer_list<QWidget*>{v->comPortes, v->comAplicar, v->chkCierreCaja, v->btnArtNuevo,
                                                      v->btnArtEliminar, v->btnTeclado, v->btnBuscar[4]})
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    EXPECT_FALSE(v->toolFichero->findChild<QAction*>(QStringLiteral("eliminar"))->isEnabled());
    // What only shows stays at hand: the ticket the invoice took.
    EXPECT_TRUE(v->btnBuscar[1]->isEnabled());
    v->gridArticulos->setCurrentIndex(v->lineas().index(1, 0));
    EXPECT_FALSE(v->btnArtBuscar->isEnabled());
    EXPECT_TRUE(v->toolFichero->findChild<QAction*>(QStringLiteral("siguiente"))->isEnabled());
    // No line is typed, added or removed; leaving the customer takes nothing from it.
    v->gridArticulos->setFocus();
    v->gridArticulos->setCurrentIndex(v->lineas().index(0, 5));
    tecla(v->gridArticulos, Qt::Key_4);
    EXPECT_FALSE(v->editorLineas->Abierto());
    tecla(v->gridArticulos, Qt::Key_N, Qt::ControlModifier);
    v->nuevo_articulo();
    v->eliminar_articulo(1);
    EXPECT_EQ(v->lineas().rowCount(), 2);
    empresa->bd().Execute(QStringLiteral("UPDATE [Clientes] SET [Domicilio]='Otra' WHERE [Codigo]=1"));
    v->bdCampo_LostFocus(4);
    EXPECT_FALSE(v->DocumentoModificado());
    // The invoice not yet issued opens for editing again.
    v->IrUltimoDocumento();
    ASSERT_EQ(v->textoCampo(0), QStringLiteral("00003"));
    EXPECT_FALSE(v->SoloLectura());
    EXPECT_FALSE(v->campo(11)->isReadOnly());
    EXPECT_TRUE(v->campo(2)->isReadOnly());
    EXPECT_TRUE(v->comPortes->isEnabled());
    EXPECT_TRUE(v->toolFichero->findChild<QAction*>(QStringLiteral("eliminar"))->isEnabled());
    marco->close();
    QApplication::processEvents();
}

// The lock belongs to the invoice shown: "Añadir" over an issued invoice
// opens a new one that takes what the user types, its customer, its notes
// and its lines; and the issued one is locked again when it is shown.
TEST_F(VentanaFacVentas, AddingAnInvoiceOverAnIssuedOneTakesTyping)
{
    empresa->baseUsuarios();
    empresa->usuario(QStringLiteral("ana"), QString(), {QStringLiteral("C71"), QStringLiteral("C72")});
    UsuarioActual = QStringLiteral("ana");
    RegistrarVentanasVentas();
    pruebas::PantallaPrincipal pantalla;
    AbrirFichaRegistro(QStringLiteral("frmFacVentas"), QStringLiteral("1"), kFacturas);
    QApplication::processEvents();
    QMdiSubWindow* marco = pantalla.area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    auto* v = qobject_cast<frmFacVentas*>(marco->widget());
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->SoloLectura());

    v->toolFichero->findChild<QAction*>(QStringLiteral("añadir"))->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(v->SoloLectura());
    for (int i : {1, 4, 11})
        EXPECT_FALSE(v->campo(i)->isReadOnly()) << i;
    auto* notas = v->findChild<QPlainTextEdit*>(QStringLiteral("bdCampo5"));
    EXPECT_FALSE(notas->isReadOnly());
    EXPECT_TRUE(v->btnArtNuevo->isEnabled());
    EXPECT_TRUE(v->btnBuscar[4]->isEnabled());
    v->campo(4)->setFocus();
    QTest::keyClicks(v->campo(4), QStringLiteral("1"));
    EXPECT_EQ(v->campo(4)->text(), QStringLiteral("1"));
    QTest::keyClicks(notas, QStringLiteral("Pagada en mano"));
    EXPECT_EQ(notas->toPlainText(), QStringLiteral("Pagada en mano"));

    v->CancelarEdicion();
    QApplication::processEvents();
    ASSERT_EQ(v->textoCampo(0), QStringLiteral("00001"));
    EXPECT_TRUE(v->SoloLectura());
    EXPECT_TRUE(v->campo(4)->isReadOnly());
    marco->close();
    QApplication::processEvents();
    UsuarioActual.clear();
}

// The lines entered on a shown document are priced for its own customer:
// customer 1 buys at rate 2 with equivalence surcharge, customer 5 at rate 1
// with VAT only. Article TINTE04: PVP 1 10,00, PVP 2 12,00, 21 % and 5,2 %;
// bought last at 6,25, at 4,50 on average: a line costs the last price, on
// an invoice and on a sales note.
TEST_F(VentanaFacVentas, LinesArePricedForTheShownDocumentsCustomer)
{
    empresa->bd().Execute(QStringLiteral("UPDATE [Clientes] SET [Tarifa]=2, [Impuestos]='R' WHERE [Codigo]=1"));
    empresa->insertar(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 5}, {QStringLiteral("Razon Social"), QStringLiteral("Luz")}});
    empresa->insertar(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("TINTE04")},
                                                    {QStringLiteral("Descripcion"), QStringLiteral("Tinte")},
                                                    {QStringLiteral("PVP 1"), 10.0}, {QStringLiteral("PVP 2"), 12.0},
                                                    {QStringLiteral("Precio Medio Compra"), 4.5},
                                                    {QStringLiteral("Ultimo Precio Compra"), 6.25},
                                                    {QStringLiteral("Tipo Impuesto"), 1}, {QStringLiteral("Stock"), 50}});
    sencillos(kFacturas, {4}, 5);
    sencillos(kNotas, {4}, 5);
    // A new line of TINTE04: its cost, price and surcharge.
    const auto entrar = [](frmFacVentas& v) {
        v.gridArticulos->setCurrentIndex(v.lineas().index(v.lineas().rowCount() - 1, 0));
        v.nuevo_articulo();
        v.AvanzarColumna = true;
        EXPECT_TRUE(v.BuscarArticuloLinea(QStringLiteral("TINTE04")));
        const int f = v.gridArticulos->currentIndex().row();
        return QStringList({v.lineas().index(f, 2).data().toString(), v.lineas().index(f, 6).data().toString(),
                            v.lineas().index(f, 10).data().toString()})
            .join(QLatin1Char('|'));
    };
    frmFacVentas& v = abrir<frmFacVentas>(kFacturas, QStringLiteral("3"));
    struct Paso {
        std::function<void()> ir;
        QString numero;
        int tarifa;
        QString regimen;
        QString linea;
    };
    const Paso pasos[] = {
        {[] {}, QStringLiteral("00003"), 2, QStringLiteral("R"), QStringLiteral("6,25|12,00|5,2")},
        {[&v] { v.IrDocumentoSiguiente(); }, QStringLiteral("00004"), 1, QStringLiteral("I"), QStringLiteral("6,25|10,00|0")},
        {[&v] { v.IrDocumentoAnterior(); }, QStringLiteral("00003"), 2, QStringLiteral("R"), QStringLiteral("6,25|12,00|5,2")},
    };
    for (const Paso& p : pasos) {
        // The edit of the step before is dropped.
        if (v.DocumentoModificado())
            dialogos().responder(Respuesta::No);
        p.ir();
        SCOPED_TRACE(qPrintable(p.numero));
        ASSERT_EQ(v.textoCampo(0), p.numero);
        EXPECT_EQ(v.TarifaCliente, p.tarifa);
        EXPECT_EQ(v.RegimenImpuestosCliente, p.regimen);
        EXPECT_EQ(entrar(v), p.linea);
        EXPECT_TRUE(v.DocumentoModificado());
    }
    v.CancelarEdicion();

    frmFacVentas& nota = abrir<frmFacVentas>(kNotas, QStringLiteral("4"));
    ASSERT_EQ(nota.textoCampo(0), QStringLiteral("00004"));
    EXPECT_EQ(entrar(nota), QStringLiteral("6,25|10,00|0"));
    nota.CancelarEdicion();
}

TEST_F(VentanaFacVentas, TheSaveQuestionComesBeforeEveryActionThatLeavesTheDocument)
{
    sencillos(kFacturas, {4});
    sencillos(kNotas, {1, 2, 4});
    empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                      {{QStringLiteral("Codigo"), 7}, {QStringLiteral("Fichero"), QStringLiteral("Recibos de Clientes")},
                       {QStringLiteral("Descripcion"), QStringLiteral("Recibo")}});
    empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                      {{QStringLiteral("Codigo"), 8}, {QStringLiteral("Fichero"), QStringLiteral("Cobros de Notas de Venta")},
                       {QStringLiteral("Descripcion"), QStringLiteral("Cobro")}});
    QStringList impresos;
    RegistrarImpresorDocumentos([&impresos](const PeticionImpresionDocumento& p) {
        impresos << p.tabla + QLatin1Char('|') + p.CodigoRegistro;
    });
    const auto selectorAntes = SelectoresVentanaDocumento().documento;
    SelectoresVentanaDocumento().documento = [](QWidget*, const QString&, const QString&, const QString&) {
        return std::optional<QString>(QStringLiteral("1"));
    };
    struct Accion {
        const char* nombre;
        std::function<bool(FacVentasPrueba&)> hacer; // whether the window is still open afterwards
        pruebas::TrasPregunta esperado;              // once it went ahead
    };
    const Accion acciones[] = {
        {"first", [](FacVentasPrueba& v) { v.IrPrimerDocumento(); return true; }, {"00001", 0}},
        {"previous", [](FacVentasPrueba& v) { v.IrDocumentoAnterior(); return true; }, {"00002", 0}},
        {"next", [](FacVentasPrueba& v) { v.IrDocumentoSiguiente(); return true; }, {"00004", 0}},
        {"last", [](FacVentasPrueba& v) { v.IrUltimoDocumento(); return true; }, {"00004", 0}},
        {"list", [](FacVentasPrueba& v) { v.CargarLista(); v.lvLista_ItemClick(0); return true; }, {"00001", 0}},
        {"refresh", [](FacVentasPrueba& v) { v.RefrescarDocumento(); return true; }, {"00003", 0}},
        {"search", [](FacVentasPrueba& v) { v.BuscarDocumento(); return true; }, {"00001", 0}},
        {"receipt F8", [](FacVentasPrueba& v) { tecla(v.gridArticulos, Qt::Key_F8); return true; }, {"00003", 1}},
        {"closing", [](FacVentasPrueba& v) { return !v.close(); }, {nullptr, 0}},
    };
    for (const QString& clase : {kFacturas, kNotas})
        for (const Accion& a : acciones)
            for (const pruebas::RespuestaGuardar& r : pruebas::RespuestasGuardar()) {
                SCOPED_TRACE(qPrintable(clase + QLatin1Char(' ') + QString::fromLatin1(a.nombre) + " answer "
                                        + QString::number(int(r.respuesta)) + (r.guardarBien ? "" : " failing save")));
                FacVentasPrueba& v = abrir<FacVentasPrueba>(clase, QStringLiteral("3"));
                mostrar();
                ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
                // A stored document changed: the question is due for both kinds.
                v.campo(12)->setText(QStringLiteral("Otra calle"));
                ASSERT_TRUE(v.DocumentoModificado());
                v.guardarBien = r.guardarBien;
                impresos.clear();
                dialogos().responder(r.respuesta);
                const bool abierta = a.hacer(v);
                pruebas::ComprobarTrasPregunta(v, r, v.guardados, a.esperado, abierta, impresos.size(), 12,
                                               QStringLiteral("Otra calle"), QStringLiteral("00003"));
                dialogos().reiniciar();
                ventana.reset();
            }
    SelectoresVentanaDocumento().documento = selectorAntes;
}

// Every change of a shown invoice marks it modified, so that leaving it
// asks first: its boxes and lists, a line added, one of its own lines
// removed, a delivery note removed with its reference. Invoice 3 as the
// fixture makes it, totals worked by hand.
TEST_F(VentanaFacVentas, EveryChangeOfAShownInvoiceMarksItModified)
{
    struct Caso {
        const char* nombre;
        std::function<void(frmFacVentas&)> cambiar;
        QString total; // after the change
    };
    const Caso casos[] = {
        {"cash closing box", [](frmFacVentas& v) { v.chkCierreCaja->click(); }, QStringLiteral("68,56")},
        {"carriage terms",
         [](frmFacVentas& v) {
             v.comPortes->setCurrentIndex(1 - v.comPortes->currentIndex());
             emit v.comPortes->activated(v.comPortes->currentIndex());
         },
         QStringLiteral("68,56")},
        {"commission base",
         [](frmFacVentas& v) {
             v.comAplicar->setCurrentIndex(1);
             emit v.comAplicar->activated(1);
         },
         QStringLiteral("68,56")},
        {"line added",
         [](frmFacVentas& v) {
             v.gridArticulos->setCurrentIndex(v.lineas().index(5, 0));
             v.nuevo_articulo();
         },
         QStringLiteral("68,56")},
        // Without 6,20 at 10 %: 54,40 + 6,384 + 0,96 = 61,744.
        {"own line removed", [](frmFacVentas& v) { v.eliminar_articulo(6); }, QStringLiteral("61,74")},
        // Without note 2400001 (30,40 at 21 %): 24,00 + 0,96 + 6,20 + 0,62 = 31,78.
        {"delivery note removed", [](frmFacVentas& v) { v.eliminar_articulo(2); }, QStringLiteral("31,78")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmFacVentas& v = abrir<frmFacVentas>(kFacturas, QStringLiteral("3"));
        ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
        ASSERT_FALSE(v.DocumentoModificado());
        c.cambiar(v);
        EXPECT_TRUE(v.DocumentoModificado());
        EXPECT_TRUE(v.toolFichero->findChild<QAction*>(QStringLiteral("guardar"))->isEnabled());
        EXPECT_EQ(v.etiImportes[8]->text(), c.total);
        // Leaving it asks; No drops the change.
        dialogos().responder(Respuesta::No);
        v.IrPrimerDocumento();
        EXPECT_EQ(dialogos().preguntas().size(), 1u);
        EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));
        dialogos().reiniciar();
        ventana.reset();
    }
}

TEST_F(VentanaFacVentas, TheSideKeysAndButtonsOpenTheirWindows)
{
    QStringList abiertas;
    const auto falsa = [&abiertas](const char* nombre) {
        RegistrarVentana(QString::fromLatin1(nombre), [&abiertas, nombre](const AperturaVentana& d) {
            abiertas << QString::fromLatin1(nombre) + QLatin1Char('|') + d.CodigoBusqueda + QLatin1Char('|')
                            + d.NombreDocumento + QLatin1Char('|') + d.DestinatarioInicio;
        });
    };
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Facturas de Venta] SET [Telefono]='944000000' WHERE [Numero]=3"));
    frmFacVentas& v = abrir<frmFacVentas>(kFacturas);
    mostrar();
    // Not there yet: each says so.
    for (const auto& [tecla_, ventana_] : {std::pair{Qt::Key_F6, "de recibos y pagos"}, std::pair{Qt::Key_F7, "de tickets"}}) {
        dialogos().responder(Respuesta::Aceptar);
        tecla(v.gridArticulos, tecla_);
        EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("La ventana ") + QString::fromLatin1(ventana_)
                                                   + QStringLiteral(" todavía no está disponible en esta versión del programa.")});
        dialogos().reiniciar();
    }
    dialogos().responder(Respuesta::Aceptar);
    v.btnSMS_MouseDown();
    EXPECT_EQ(dialogos().textos(),
              QStringList{QStringLiteral("La ventana de envío de SMS todavía no está disponible en esta versión del programa.")});
    dialogos().reiniciar();

    for (const char* nombre : {"frmRecibosPagos", "frmTicket1024", "frmUtiSMS", "Face", "frmTbaiHistorico", "frmtbaiLore"})
        falsa(nombre);
    v.lvRecibos->setCurrentItem(v.lvRecibos->topLevelItem(1));
    tecla(v.gridArticulos, Qt::Key_F6);
    tecla(v.gridArticulos, Qt::Key_F7);
    v.lvRecibos_DblClick();
    v.btnBuscar[9]->click();
    v.btnBuscar[1]->click();
    v.btnSMS_MouseDown();
    v.cmdSend_Click();
    EXPECT_EQ(abiertas, QStringList({"frmRecibosPagos|102|Recibos de Clientes|", "frmTicket1024|20000300|Tickets de Venta|",
                                     "frmRecibosPagos|102|Recibos de Clientes|", "frmRecibosPagos|102|Recibos de Clientes|",
                                     "frmTicket1024|20000300|Tickets de Venta|", "frmUtiSMS|||944000000",
                                     "Face|0000003||"}));
    abiertas.clear();

    // F8 prints the selected receipt with the receipts' first format; with none it does nothing.
    QStringList impresos;
    RegistrarImpresorDocumentos([&impresos](const PeticionImpresionDocumento& p) {
        impresos << p.tabla + QLatin1Char('|') + QString::number(p.CodigoFormato) + QLatin1Char('|') + p.CodigoRegistro
                        + QLatin1Char('|') + p.etiFormato2;
    });
    tecla(v.gridArticulos, Qt::Key_F8);
    EXPECT_TRUE(impresos.isEmpty());
    for (const int codigo : {9, 4})
        empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                          {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Fichero"), QStringLiteral("Recibos de Clientes")},
                           {QStringLiteral("Descripcion"), QStringLiteral("Recibo %1").arg(codigo)}});
    tecla(v.gridArticulos, Qt::Key_F8);
    v.btnBuscar[10]->click();
    EXPECT_EQ(impresos, QStringList({"Recibos de Clientes|4|102|4 - Recibo 4", "Recibos de Clientes|4|102|4 - Recibo 4"}));

    // A sales note opens its collection in the collections' kind; it has no tickets.
    ventana.reset();
    frmFacVentas& n = abrir<frmFacVentas>(kNotas);
    mostrar();
    tecla(n.gridArticulos, Qt::Key_F6);
    tecla(n.gridArticulos, Qt::Key_F7);
    n.btnBuscar_Click(1);
    n.cmdSend_Click();
    EXPECT_EQ(n.btnBuscar[9]->text(), QStringLiteral("Ver cobro"));
    n.btnBuscar[9]->click();
    EXPECT_EQ(abiertas, QStringList({"frmRecibosPagos|501|Cobros de Notas de Venta|",
                                     "frmRecibosPagos|501|Cobros de Notas de Venta|"}));
    abiertas.clear();
    ventana.reset();

    // An invoice with its TicketBAI record shows where it went: its history,
    // or for Bizkaia the LROE batches.
    empresa->bd().Execute(QStringLiteral("ALTER TABLE [Cabecera Facturas de Venta] ADD [QrLabel] TEXT(250)"));
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Facturas de Venta] SET [QrLabel]='TBAI-1' WHERE [Numero]=1"));
    GuardarConfiguracion(QStringLiteral("tBai"), QStringLiteral("Activar"), QStringLiteral("1"));
    for (const char* foral : {"2", "1"}) {
        GuardarConfiguracion(QStringLiteral("tBai"), QStringLiteral("foral"), QString::fromLatin1(foral));
        frmFacVentas& t = abrir<frmFacVentas>(kFacturas, QStringLiteral("1"));
        ASSERT_TRUE(t.TicketBaiActivo);
        EXPECT_EQ(t.cmdMandarTbai->text(), QStringLiteral("Mostrar Tbai"));
        t.cmdMandarTbai_Click();
        ventana.reset();
    }
    EXPECT_EQ(abiertas, QStringList({"frmTbaiHistorico|1|Facturas de Venta|", "frmtbaiLore|1|Facturas de Venta|"}));
}

TEST_F(VentanaFacVentas, TheListShowsTheIssuedNumberAndTheCustomerAndOpensTheRowClicked)
{
    frmFacVentas& v = abrir<frmFacVentas>(kFacturas);
    v.IrALista();
    ASSERT_TRUE(v.ListaCargada());
    QStringList r;
    for (int f = 0; f < v.modeloLista().rowCount(); ++f) {
        QStringList c;
        for (int col = 0; col < v.modeloLista().columnCount(); ++col)
            c << v.modeloLista().texto(f, col);
        r << c.join(QLatin1Char('|'));
    }
    EXPECT_EQ(r, QStringList({"0000001|F24 - 1|15-03-2024|1. Peluquería Ana S.L.|",
                              "0000002|F24 - 2|15-03-2024|1. Peluquería Ana S.L.|",
                              "0000003||10-03-2024|1. Peluquería Ana S.L.|Gran Vía 12"}));
    // The shown document's row is selected; a click shows another.
    EXPECT_EQ(v.lvLista->currentIndex().row(), 2);
    v.lvLista_ItemClick(0);
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));
    EXPECT_EQ(v.tabLista->currentIndex(), 1);
}

// The figures of the totals area are the one engine's, in both windows:
// cases worked by hand, each shown by a delivery note and by an invoice.
TEST_F(VentanaFacVentas, TheTotalsAreTheDocumentWindowsForTheSameFigures)
{
    struct Caso {
        const char* nombre;
        QVariantMap cabecera;
        std::vector<pruebas::LineaPrueba> lineas;
        QString figuras; // etiImportes 0 to 8
        QString bases;   // the breakdown's rows
    };
    const QVariantMap pp10{{QStringLiteral("Descuento PP"), 10}};
    const QVariantMap comisionTotal{{QStringLiteral("Comision"), 10}, {QStringLiteral("Aplicar Comision"), QStringLiteral("Total")}};
    const QVariantMap comisionBase{{QStringLiteral("Comision"), 10},
                                   {QStringLiteral("Aplicar Comision"), QStringLiteral("Base Imponible")}};
    const QVariantMap gastos{{QStringLiteral("Gastos"), 5}, {QStringLiteral("Portes"), 3}};
    const Caso casos[] = {
        // 100,00 at 21 % less 10 % prompt payment: 10,00 off, net and base 90,00, VAT 18,90, total 108,90.
        {"prompt payment", pp10, {{QStringLiteral("A"), 1, 100, 0, 21, 0}},
         "0,00|100,00|0,00|10,00|90,00|90,00|18,90|0,00|108,90", "90,00|21|18,90||"},
        // 100,00 at 21 % with 5,2 %: 21,00 and 5,20, total 126,20; commission 10 % of it 12,62.
        {"surcharge, commission on the total", comisionTotal, {{QStringLiteral("A"), 1, 100, 0, 21, 5.2}},
         "12,62|100,00|0,00|0,00|100,00|100,00|21,00|5,20|126,20", "100,00|21|21,00|5,2|5,20"},
        {"commission on the base", comisionBase, {{QStringLiteral("A"), 1, 100, 0, 21, 5.2}},
         "10,00|100,00|0,00|0,00|100,00|100,00|21,00|5,20|126,20", "100,00|21|21,00|5,2|5,20"},
        // Expenses 5,00 and carriage 3,00 add 8,00 to 121,00 and no base.
        {"expenses and carriage", gastos, {{QStringLiteral("A"), 1, 100, 0, 21, 0}},
         "0,00|100,00|0,00|0,00|100,00|100,00|21,00|0,00|129,00", "100,00|21|21,00||"},
        // Lines at 21 %, 10 % and 21 %: two rows, 21 % first.
        {"two rates", {}, {{QStringLiteral("A"), 1, 10, 0, 21, 0}, {QStringLiteral("B"), 1, 20, 0, 10, 0}, {QStringLiteral("C"), 1, 30, 0, 21, 0}},
         "0,00|60,00|0,00|0,00|60,00|60,00|10,40|0,00|70,40", "40,00|21|8,40||;20,00|10|2,00||"},
    };
    qint32 numero = 10;
    for (const Caso& c : casos) {
        ++numero;
        documento(kAlbaranes, numero, c.cabecera, c.lineas);
        documento(kFacturas, numero, c.cabecera, c.lineas);
    }
    for (const QString& clase : {kAlbaranes, kFacturas}) {
        numero = 10;
        for (const Caso& c : casos) {
            ++numero;
            SCOPED_TRACE(qPrintable(clase + QLatin1Char(' ') + QString::fromLatin1(c.nombre)));
            VentanaDocumento& v = clase == kFacturas ? static_cast<VentanaDocumento&>(abrir<frmFacVentas>(clase, QString::number(numero)))
                                                     : static_cast<VentanaDocumento&>(abrir<frmDocVentas>(clase, QString::number(numero)));
            ASSERT_EQ(v.textoCampo(0), QStringLiteral("000%1").arg(numero));
            EXPECT_EQ(importes(v, {0, 1, 2, 3, 4, 5, 6, 7, 8}), c.figuras);
            EXPECT_EQ(textosBases(v.gridBases).join(QLatin1Char(';')), c.bases);
            ventana.reset();
        }
    }
    // The invoice's own figures: shown, its stored receipts leave 10,00
    // pending of 78,56; while it is changed its receipts follow its payment
    // terms (one payment of it all) and its total.
    empresa->insertar(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 7},
                                                        {QStringLiteral("Numero Pagos"), 1},
                                                        {QStringLiteral("Porcentaje Pago 1"), 100}});
    frmFacVentas& v = abrir<frmFacVentas>(kFacturas, QStringLiteral("3"));
    v.campo(22)->setText(QStringLiteral("10"));
    v.bdCampo_LostFocus(22);
    EXPECT_EQ(importes(v, {8}), QStringLiteral("78,56"));
    v.campo(8)->setText(QStringLiteral("7"));
    v.bdCampo_LostFocus(8);
    EXPECT_EQ(importes(v, {8, 9, 10}), QStringLiteral("78,56|78,56|0,00"));
    v.CancelarEdicion();
    EXPECT_EQ(importes(v, {8, 9, 10}), QStringLiteral("68,56|68,56|0,00"));
}

TEST_F(VentanaFacVentas, InvoicingADeliveryNoteOpensTheNewInvoiceInThisWindow)
{
    documento(kAlbaranes, 2400003, {{QStringLiteral("Cliente"), 1}},
              {{QStringLiteral("TINTE04"), 2, 8.95, 0, 21, 0, QStringLiteral("Tinte castaño claro")}});
    RegistrarVentanasVentas();
    pruebas::PantallaPrincipal pantalla;
    AperturaVentana datos;
    datos.NombreDocumento = kAlbaranes;
    datos.CodigoBusqueda = QStringLiteral("2400003");
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmDocVentas"), datos));
    QApplication::processEvents();
    auto* albaran = qobject_cast<frmDocVentas*>(pantalla.area->activeSubWindow()->widget());
    ASSERT_NE(albaran, nullptr);
    ASSERT_EQ(albaran->textoCampo(0), QStringLiteral("00003"));
    dialogos().responder(Respuesta::Si); // check it now
    albaran->btnConvertir_Click();
    QApplication::processEvents();
    auto* factura = qobject_cast<frmFacVentas*>(pantalla.area->activeSubWindow()->widget());
    ASSERT_NE(factura, nullptr) << dialogos().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(factura->textoCampo(0), QStringLiteral("00004"));
    EXPECT_EQ(rejilla(*factura), QStringList({"|Albarán nº 2400003 del 05-03-2024|||",
                                              "TINTE04|Tinte castaño claro|2,00|8,95|17,90"}));
    // 17,90 at 21 %: 21,659. The note names no payment method: no receipt, all pending.
    EXPECT_EQ(importes(*factura, {8, 9, 10}), QStringLiteral("21,66|0,00|21,66"));
    EXPECT_EQ(factura->lvRecibos->topLevelItemCount(), 0);
    pantalla.area->closeAllSubWindows();
    QApplication::processEvents();
}

TEST_F(VentanaFacVentas, BothKindsFitTheSalonScreenWhenOpenedFromTheMenu)
{
    documento(kFacturas, 4,
              {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Representante"), 3}, {QStringLiteral("Forma de Pago"), 2},
               {QStringLiteral("Comision"), 5}, {QStringLiteral("Aplicar Comision"), QStringLiteral("Total")},
               {QStringLiteral("Descuento PP"), 2}, {QStringLiteral("Gastos"), 3.5}, {QStringLiteral("Portes"), 6},
               {QStringLiteral("Razon Social"), QStringLiteral("Peluquería Ana S.L.")},
               {QStringLiteral("Domicilio"), QStringLiteral("Gran Vía 12, 3º")},
               {QStringLiteral("Telefono"), QStringLiteral("944000000")}},
              {{QStringLiteral("ALBARAN2400001"), 0, 0, 0, 0, 0, QString()},
               {QStringLiteral("MASCAR"), 4, 6.2, 5, 10, 1.4, QStringLiteral("Mascarilla hidratante")},
               {QStringLiteral("LIBRO"), 1, 24, 0, 4, 0.5, QStringLiteral("Manual de color")}});
    for (const auto& [recibo, importe] : {std::pair{201, 30.0}, std::pair{202, 30.0}})
        empresa->insertar(QStringLiteral("Recibos de Clientes"),
                          {{QStringLiteral("Numero Recibo"), recibo}, {QStringLiteral("Factura"), 4},
                           {QStringLiteral("Importe"), importe}, {QStringLiteral("Moneda"), 2},
                           {QStringLiteral("Estado"), QStringLiteral("Pendiente")},
                           {QStringLiteral("Banco"), QStringLiteral("Caja Rural")},
                           {QStringLiteral("Vencimiento"), QDateTime(QDate(2024, 4, 10), QTime(0, 0))}});
    RegistrarVentanasVentas();
    pruebas::PantallaPrincipal pantalla;
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    for (const QString& clase : {kFacturas, kNotas}) {
        AperturaVentana datos;
        datos.NombreDocumento = clase;
        ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmFacVentas"), datos));
        QApplication::processEvents();
        QMdiSubWindow* marco = pantalla.area->activeSubWindow();
        ASSERT_NE(marco, nullptr);
        auto* v = qobject_cast<frmFacVentas*>(marco->widget());
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->VentanaCargada());
        EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry())) << qPrintable(clase);
        // Nothing of the top block is cut: the issue button shows its caption whole.
        EXPECT_GE(v->cmdMandarTbai->width(), v->cmdMandarTbai->sizeHint().width());
        if (!carpeta.isEmpty()) {
            const QString nombre = clase == kFacturas ? QStringLiteral("factura") : QStringLiteral("nota");
            pantalla.principal.grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
            // The pages as they look, without the focus moving into their fields.
            const QSignalBlocker sinFoco(v->tabFichero);
            for (int p = 1; p < v->tabFichero->count(); ++p) {
                if (!v->tabFichero->isTabVisible(p))
                    continue;
                v->tabFichero->setCurrentIndex(p);
                pantalla.principal.grab().save(QDir(carpeta).filePath(nombre + QStringLiteral("-%1.png").arg(p)));
            }
            v->IrALista();
            pantalla.principal.grab().save(QDir(carpeta).filePath(nombre + QStringLiteral("-lista.png")));
            // An issued invoice, locked, with the reason below.
            if (clase == kFacturas) {
                v->tabLista->setCurrentIndex(0);
                v->tabFichero->setCurrentIndex(3);
                v->IrPrimerDocumento();
                QApplication::processEvents();
                pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("factura-emitida.png")));
            }
        }
        marco->close();
        QApplication::processEvents();
    }
}

// A payment method that does not exist, typed on the invoice's second page
// and left with Tab: asked once, one quick-add window for code 9, and its
// name beside the field once it is saved.
TEST_F(VentanaFacVentas, AMissingPaymentMethodIsOfferedOnceAndNamedOnceAdded)
{
    empresa->baseUsuarios();
    empresa->usuario(QStringLiteral("ana"), QString(),
                     {QStringLiteral("C51"), QStringLiteral("C52"), QStringLiteral("C53"), QStringLiteral("C72"),
                      QStringLiteral("C73")});
    UsuarioActual = QStringLiteral("ana");
    RegistrarVentanasVentas();
    RegistrarVentanasMaestros();
    pruebas::PantallaPrincipal pantalla;
    QMdiSubWindow* marco = nullptr;
    auto* v = pruebas::AbrirDesdeMenu<frmFacVentas>(pantalla, QStringLiteral("frmFacVentas"), kFacturas, marco);
    ASSERT_NE(v, nullptr);
    v->NuevoDocumento();
    ASSERT_TRUE(v->AnadiendoDocumento()) << dialogos().textos().join(QLatin1Char('|')).toStdString();
    v->tabFichero->setCurrentIndex(1);
    const pruebas::AltaRapidaCampo r =
        pruebas::AltaRapidaDesdeCampo(pantalla, *v, 8, QStringLiteral("9"), [](VentanaFichero& alta) {
            alta.campo(1)->setText(QStringLiteral("0"));
            alta.campo(2)->setText(QStringLiteral("Efectivo"));
        });
    EXPECT_EQ(r.preguntas, QStringList{"El código 9 no existe.\n¿Desea darlo de alta?"});
    EXPECT_EQ(r.ventanas, 1);
    EXPECT_EQ(r.codigoAlta, QStringLiteral("9"));
    EXPECT_TRUE(r.focoDeVuelta);
    EXPECT_EQ(r.nombre, QStringLiteral("Efectivo"));
    v->CancelarEdicion();
    marco->close();
    QApplication::processEvents();
    UsuarioActual.clear();
}

} // namespace
