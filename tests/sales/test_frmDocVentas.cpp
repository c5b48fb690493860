// The sales document window offscreen, for each of its four kinds: what
// changes by kind, the totals worked by hand against the stored document's,
// the save question before every action that leaves the document, the empty
// state, the opening search code, a load that fails, the widths kept, the
// header and lines as stored, the first change, the keys, the list, the
// currency pictures, the print formats, the searches and the keyboard, and
// each kind as it looks on the salon's screen.

#include "ApoyoVentas.h"
#include "printing/ImprimirDocumento.h"
#include "schema/DatosIniciales.h"
#include "apoyo/PantallaPrincipal.h"

#include "core/ModGlobales.h"
#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ventanas/AyudasFormulario.h"
#include "platform/settings/Configuracion.h"
#include "printing/modConversion.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "ui/EditorCeldaRejilla.h"
#include "ui/ImagenesMoneda.h"
#include "core/RegistroVentanas.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "sales/modDocVentas.h"
#include "sales/ventanas/RegistroVentas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// The kind names are exact text. They select the kind in documento and abrir, are compared with
// the window title and with the entries of the conversion list, and end the table names, as in
// "Cabecera Pedidos de Clientes".
const QString kPresupuestos = QStringLiteral("Presupuestos de Venta");
const QString kPedidos = QStringLiteral("Pedidos de Clientes");
const QString kAlbaranes = QStringLiteral("Albaranes de Venta");

// The window with its save recorded (ApoyoVentas.h), its prints and new lines.
class DocVentasPrueba : public pruebas::GuardadoAnotado<frmDocVentas> {
public:
    // Holds the format texts in the order in which printing was asked for. The override below
    // records instead of printing, so a test can compare both the format and the number of
    // requests.
    QStringList impresos;
    void ImprimirDocumentoVentana(const QString& formato) override { impresos << formato; }
    // Counts the requests for a new line. The override adds no line, so the tests that use this
    // class check that the command was reached and not what it does to the grid.
    int lineasNuevas = 0;
    void nuevo_articulo() override { ++lineasNuevas; }
    // The adding state, as "añadir" leaves it.
    void empezarAlta()
    {
        // Sets the state directly instead of going through NuevoDocumento, so the stored
        // document's number and fields stay on screen. The tests rely on that: after a refused
        // action they still expect counter 00002.
        estado().EnAlta = true;
        campo(0)->setEnabled(true);
    }

protected:
    bool tienePermiso(const QString&) override { return true; } // every right granted
};

// The tests store documents with documento, open the window on a kind with abrir and read its
// widgets. Answers to message boxes are queued in dialogos() before the call that raises them,
// because the box is answered while that call is still running.
class VentanaDocVentas : public pruebas::ConDocVentas {
protected:
    // Numbers 2400001 to 2400003 show as series 24 with counters 00001 to 00003. Their single
    // lines cost 10, 20 and 30 at 21 %, and their addresses are "Calle 1" to "Calle 3", so number,
    // address or total tells which one is on screen. The window opens on the last.
    void tresPresupuestos()
    {
        for (int n = 1; n <= 3; ++n)
            documento(kPresupuestos, 2400000 + n,
                      {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Domicilio"), QStringLiteral("Calle %1").arg(n)}},
                      {{QStringLiteral("A%1").arg(n), 1, 10.0 * n, 0, 21, 0}});
    }
    // Gives the object names of the enabled buttons in toolbar order, without separators, so one
    // comparison checks both which commands are open and where they stand.
    static QStringList activas(QToolBar* barra)
    {
        QStringList r;
        for (QAction* a : barra->actions())
            if (!a->isSeparator() && a->isEnabled())
                r << a->objectName();
        return r;
    }
    static QStringList importes(const frmDocVentas& v)
    {
        // The nine figures of the totals area (commission to total).
        QStringList r;
        // A label that does not exist gives an empty text instead of being skipped, so the list
        // keeps nine places and a figure cannot slide into its neighbour's position.
        for (size_t i = 0; i < 9; ++i)
            r << (v.etiImportes[i] ? v.etiImportes[i]->text() : QString());
        return r;
    }
    // Sends the key to the widget that has the focus, as typing would, so the result depends on
    // where the focus was left. With no focused widget the key goes to the window itself.
    void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* destino = QApplication::focusWidget() ? QApplication::focusWidget() : ventana.get();
        QTest::keyClick(destino, Qt::Key(k), m);
    }
};

// Opens the window on the four kinds, in both modes, and compares what differs between them: the
// conversion targets, the button text, the help number, the title and the delete hint.
TEST_F(VentanaDocVentas, WhatChangesByKind)
{
    const QString proveedores = QStringLiteral("Pedidos a Proveedores");
    const QString proForma = QStringLiteral("Facturas ProForma");
    const QString facturas = QStringLiteral("Facturas de Venta");
    struct Caso {
        QString clase;
        QStringList destinos;
        QString boton;
        int ayuda;
        QString pistaEliminar;
    };
    // The targets are in the order the list must show them. A kind is not offered as a target of
    // itself, and the targets shrink along the chain: a quote has five, a delivery note has the
    // invoice alone.
    const Caso casos[] = {
        {kPresupuestos, {proveedores, proForma, kPedidos, kAlbaranes, facturas}, QStringLiteral("Convertir"), 4001,
         QStringLiteral("Elimina el Presupuesto de Venta mostrado actualmente.")},
        {proForma, {proveedores, kPedidos, kAlbaranes, facturas}, QStringLiteral("Convertir"), 4002,
         QStringLiteral("Elimina el Factura ProForma mostrado actualmente.")},
        {kPedidos, {proveedores, kAlbaranes, facturas}, QStringLiteral("Convertir"), 4003,
         QStringLiteral("Elimina el Pedido de Clientes mostrado actualmente.")},
        {kAlbaranes, {facturas}, QStringLiteral("Facturar"), 4004,
         QStringLiteral("Elimina el Albaran de Venta mostrado actualmente.")},
    };
    for (const bool modoB : {false, true}) {
        // Set before abrir, because the conversion list is compared as it stands right after
        // opening.
        ModoBActivo = modoB;
        for (const Caso& c : casos) {
            SCOPED_TRACE(qPrintable(c.clase + (modoB ? " B" : "")));
            frmDocVentas& v = abrir(c.clase);
            ASSERT_TRUE(v.VentanaCargada());
            QStringList ofrecidos;
            for (int i = 0; i < v.comConvertir->count(); ++i)
                ofrecidos << v.comConvertir->itemText(i);
            // Mode B adds sales notes at the end and leaves the rest in place. For a delivery note
            // the list goes from one entry to two: "Facturas de Venta", "Notas de Venta".
            EXPECT_EQ(ofrecidos, modoB ? c.destinos + QStringList{QStringLiteral("Notas de Venta")} : c.destinos);
            EXPECT_EQ(v.comConvertir->currentIndex(), 0);
            EXPECT_EQ(v.btnConvertir->text(), c.boton);
            EXPECT_EQ(v.HelpContextID, c.ayuda);
            EXPECT_EQ(v.windowTitle(), c.clase);
            EXPECT_EQ(v.etiCampo[24]->text(), QStringLiteral("Numero:"));
            EXPECT_EQ(v.toolFichero->findChild<QAction*>(QStringLiteral("eliminar"))->statusTip(), c.pistaEliminar);
        }
    }
}

// Worked by hand. Lines: 2 × 10.00 and 4 × 5.00 less 10 % at 21 % with
// 5.2 % surcharge, 1 × 30.00 at 10 % with 1.4 %, 3 × 10.00 less 20 % at 4 %
// with 0.5 %. Gross 100.00, line discounts 8.00; 5 % prompt payment on 92.00
// is 4.60, net 87.40. Bases after it: 36.10, 28.50, 22.80; VAT 7.581, 2.85,
// 0.912 (11.343); surcharge 1.8772, 0.399, 0.114 (2.3902). Total 87.40 +
// expenses 3.00 + carriage 7.50 + 11.343 + 2.3902 = 111.6332. Commission
// 10 % of the total 111.63 is 11.16, of the bases 87.40 is 8.74.
TEST_F(VentanaDocVentas, TotalsWorkedByHandAreTheStoredDocumentsTotals)
{
    // The values of a line are article, quantity, price, discount %, VAT % and surcharge %. L2 is
    // 4 × 5.00 = 20.00 less 10 %, that is 18.00.
    const std::vector<pruebas::LineaPrueba> lineas = {{QStringLiteral("L1"), 2, 10, 0, 21, 5.2},
                                                     {QStringLiteral("L2"), 4, 5, 10, 21, 5.2},
                                                     {QStringLiteral("L3"), 1, 30, 0, 10, 1.4},
                                                     {QStringLiteral("L4"), 3, 10, 20, 4, 0.5}};
    // Stores the same order twice, as 100001 with the commission on the total and as 100002 with
    // it on the bases, so that any difference between the two comes from the basis.
    for (const char* base : {"Total", "Base Imponible"})
        documento(kPedidos, base[0] == 'T' ? 100001 : 100002,
                  {{QStringLiteral("Descuento PP"), 5}, {QStringLiteral("Gastos"), 3}, {QStringLiteral("Portes"), 7.5},
                   {QStringLiteral("Comision"), 10}, {QStringLiteral("Aplicar Comision"), QString::fromLatin1(base)},
                   {QStringLiteral("Representante"), 3}},
                  lineas);
    // Set before opening, so that the window shows the figures in the second currency as well.
    MonedaDual = true;
    frmDocVentas& v = abrir(kPedidos, QStringLiteral("100001"));
    // In the order of the labels: commission, gross, line discounts, prompt payment, the 87,40
    // left after them in two places, VAT, surcharge and total.
    const QStringList esperados = {"11,16", "100,00", "8,00", "4,60", "87,40", "87,40", "11,34", "2,39", "111,63"};
    EXPECT_EQ(importes(v), esperados);
    // A row is base, VAT %, VAT, surcharge % and surcharge. L1 and L2 share their rates and fold
    // into one row: 20.00 + 18.00 = 38.00, less 5 % is 36.10. The figures are rounded for display,
    // as 1.8772 to 1,88.
    EXPECT_EQ(textosBases(v.gridBases), QStringList({"36,10|21|7,58|5,2|1,88", "28,50|10|2,85|1,4|0,40",
                                                     "22,80|4|0,91|0,5|0,11"}));
    // 111.63 euros are 18,573.67 pesetas, shown without decimals.
    EXPECT_EQ(v.etiEuro[8]->text(), QStringLiteral("18.574"));
    // Asks isHidden and not isVisible: a child of a window that has not been shown is not visible
    // even when nobody hid it.
    EXPECT_FALSE(v.etiEuro[8]->isHidden());
    EXPECT_EQ(v.lineas().index(1, 8).data().toString(), QStringLiteral("18,00"));

    // What the engine gives for the stored document, which its print and receipts use.
    const AjustesImportes aj = AjustesImportesEmpresa();
    // Works the totals out again from the stored rows, apart from the window. If the two
    // calculations drifted apart, the screen and the printed document would show different
    // amounts.
    const TotalesDocumento guardado = CalcularTotalesDocumento(empresa->bd(), 100001, kPedidos, aj);
    EXPECT_EQ(v.etiImportes[8]->text(), FormatearImporte(TotalNombrado(guardado, QStringLiteral("Total"), aj)));
    // Compares the figures and not their texts, since two amounts that differ by less than a cent
    // can read the same on screen.
    EXPECT_DOUBLE_EQ(v.totales().imp_total, guardado.imp_total);
    EXPECT_DOUBLE_EQ(v.totales().imp_comision, guardado.imp_comision);

    // The other basis, chosen in the window, and as stored.
    v.comAplicar->setCurrentIndex(1);
    // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the test
    // emits it. Without this line the handler would not run and the commission would stay at
    // 11,16.
    emit v.comAplicar->activated(1);
    EXPECT_EQ(v.etiImportes[0]->text(), QStringLiteral("8,74"));
    EXPECT_TRUE(v.DocumentoModificado());
    // The window still shows 100001, now with the other basis, so its commission has to equal the
    // one calculated for 100002, which was stored with that basis.
    EXPECT_DOUBLE_EQ(v.totales().imp_comision,
                     CalcularTotalesDocumento(empresa->bd(), 100002, kPedidos, aj).imp_comision);
}

// The reverse of the usual case: the document is in pesetas, so the second figure is in euros, and
// the picture beside it has to change with it.
TEST_F(VentanaDocVentas, ADocumentInTheSecondCurrencyShowsItsOwnDecimalsAndTheMainCurrencysTotal)
{
    // 1 × 1,000 pesetas at 21 %: 1,210 pesetas, 7.27 euros; 4.4 of expenses shows as 4.
    documento(kPedidos, 100001, {{QStringLiteral("Moneda"), 1}, {QStringLiteral("Gastos"), 4.4}},
              {{QStringLiteral("P"), 1, 1000, 0, 21, 0}});
    MonedaDual = true;
    frmDocVentas& v = abrir(kPedidos);
    EXPECT_EQ(v.etiNombre[1]->text(), QStringLiteral("Pesetas"));
    EXPECT_EQ(v.textoCampo(21), QStringLiteral("4"));
    EXPECT_EQ(v.etiImportes[4]->text(), QStringLiteral("1.000"));
    // 1,000 plus 210 of VAT plus the expenses gives 1.214,00. Divided by 166.386 that is about
    // 7.30 euros, the second figure expected on the next line.
    EXPECT_EQ(v.etiImportes[8]->text(), QStringLiteral("1.214,00"));
    EXPECT_EQ(v.etiEuro[8]->text(), QStringLiteral("7,30"));
    EXPECT_FALSE(v.picEuro[8]->isHidden());
    EXPECT_TRUE(v.picPts[8]->isHidden());
    // Without a rate there is no second figure rather than a division by it.
    CambioMonedaSecundaria = 0;
    // The window is opened again because the rate changed after the first one had worked out its
    // figures. An empty text is expected, not a zero.
    EXPECT_EQ(abrir(kPedidos).etiEuro[8]->text(), QString());
    // The rate is a global that outlives the window, so it is put back at once for whatever
    // converts next.
    CambioMonedaSecundaria = 166.386;
}

// Each action that leaves the shown document, with each answer to the
// question, while the shown document is modified or a new one is being added.
// "añadir" and converting do nothing of theirs while a new document is being
// added: "añadir" asks nothing, converting says the new one must be saved.
TEST_F(VentanaDocVentas, TheSaveQuestionComesBeforeEveryActionThatLeavesTheDocument)
{
    // Three documents give every move somewhere to go: the runs start on the second, so "previous"
    // must end on 00001 and "next" on 00003.
    tresPresupuestos();
    const QString aviso = QStringLiteral(
        "No existe ningún Presupuesto de Venta activo. Debe de guardar el Presupuesto de Venta que se está añadiendo.");
    // One row per action. The defaults describe a plain move: it asks while a document is being
    // added, starts no new one and has no further question. The rows that differ override them.
    struct Accion {
        const char* nombre;
        std::function<bool(DocVentasPrueba&)> hacer; // whether the window is still open afterwards
        const char* contadorDespues;                 // the counter shown once the action went ahead
        bool nuevo = false;                          // the action goes ahead by starting a new document
        int preguntasMas = 0;                        // its own questions once it goes ahead, answered No
        bool mientrasSeAnade = true;                 // whether it asks while a new document is being added
        QString avisoMientrasSeAnade{};              // else what it says then, if anything
    };
    // The action "closing" returns the negation of close(), because close() gives true when the
    // window accepted closing. It has no counter, and the checks below take that null pointer as
    // the sign that the window must be gone.
    const Accion acciones[] = {
        {"first", [](DocVentasPrueba& v) { v.IrPrimerDocumento(); return true; }, "00001"},
        {"previous", [](DocVentasPrueba& v) { v.IrDocumentoAnterior(); return true; }, "00001"},
        {"next", [](DocVentasPrueba& v) { v.IrDocumentoSiguiente(); return true; }, "00003"},
        {"last", [](DocVentasPrueba& v) { v.IrUltimoDocumento(); return true; }, "00003"},
        {"list", [](DocVentasPrueba& v) { v.IrALista(); v.lvLista_ItemClick(0); return true; }, "00001"},
        {"search code", [](DocVentasPrueba& v) { v.CodigoBusqueda = QStringLiteral("2400001"); v.activar(); return true; }, "00001"},
        {"closing", [](DocVentasPrueba& v) { return !v.close(); }, nullptr},
        // The next counter of the shown document's series.
        {"new", [](DocVentasPrueba& v) { v.NuevoDocumento(); return true; }, "00004", true, 0, false},
        // The stored quote becomes an order and is shown again; the question
        // whether to open the order is answered No.
        {"convert",
         [](DocVentasPrueba& v) {
             // The target is looked up by its text, so the row does not depend on the position of
             // orders in the list.
             v.comConvertir->setCurrentIndex(v.comConvertir->findText(kPedidos));
             v.btnConvertir_Click();
             return true;
         },
         "00002", false, 1, false, aviso},
    };
    // Read from the database and not from the window, so that an order written by mistake shows up
    // even when the window says nothing about it.
    const auto pedidos = [this] {
        return filas(QStringLiteral("SELECT Count(*) FROM [Cabecera Pedidos de Clientes]")).value(0).toInt();
    };
    // Runs each action with each answer, first on a modified document and then while one is being
    // added. A run opens its own window and clears up after itself, so a failure in one does not
    // distort the next.
    for (const bool alta : {false, true})
        for (const Accion& a : acciones)
            for (const pruebas::RespuestaGuardar& r : pruebas::RespuestasGuardar()) {
                SCOPED_TRACE(std::string(a.nombre) + (alta ? " adding" : " modified") + " answer "
                             + std::to_string(int(r.respuesta)) + (r.guardarBien ? "" : " failing save"));
                // False just for "new" and "convert" while a document is being added. For those
                // rows the answers make no difference.
                const bool pregunta = !alta || a.mientrasSeAnade;
                // Compares addresses, not values, to recognise the first answer. That relies on
                // RespuestasGuardar handing out the same container on each call; with a fresh copy
                // the skip would no longer pick out one run.
                if (!pregunta && &r != &pruebas::RespuestasGuardar().front())
                    continue; // no question: one run is enough
                DocVentasPrueba& v = abrir<DocVentasPrueba>(kPresupuestos);
                // The window opens on the last document. One step back leaves a document on either
                // side, so a move that wrongly went ahead changes the counter.
                v.IrDocumentoAnterior(); // on the second document
                ASSERT_EQ(v.textoCampo(0), QStringLiteral("00002"));
                if (alta)
                    v.empezarAlta();
                // Field 12 is the address. This edit is the mark that tells the two outcomes
                // apart: it must still be there after a refusal and be gone once the action went
                // ahead.
                v.campo(12)->setText(QStringLiteral("Otra calle"));
                ASSERT_TRUE(v.AnadiendoDocumento() || v.DocumentoModificado());
                // Decides whether the recorded save succeeds. With a failing save the answer Yes
                // must hold the action back as Cancel does, or the edit would be lost.
                v.guardarBien = r.guardarBien;
                const int pedidosAntes = pedidos();
                bool abierta = true;
                if (!pregunta) {
                    // Converting shows a message that needs an answer. "New" shows none, and has
                    // none queued.
                    if (!a.avisoMientrasSeAnade.isEmpty())
                        dialogos().responder(Respuesta::Aceptar);
                    abierta = a.hacer(v);
                    EXPECT_EQ(dialogos().textos(), a.avisoMientrasSeAnade.isEmpty() ? QStringList() : QStringList({a.avisoMientrasSeAnade}));
                    EXPECT_EQ(v.guardados, 0);
                } else {
                    // The answer to the save question is queued first because that question must
                    // come first. The No to the action's own question follows, and just when the
                    // action is expected to go ahead.
                    dialogos().responder(r.respuesta);
                    if (r.sigue)
                        for (int i = 0; i < a.preguntasMas; ++i)
                            dialogos().responder(Respuesta::No);
                    abierta = a.hacer(v);
                    // An assertion that stops the test, because the next lines read the first
                    // question. Converting with an answer that lets it go ahead asks 1 + 1 = 2
                    // questions; a plain move asks 1.
                    ASSERT_EQ(dialogos().preguntas().size(), 1u + (r.sigue ? size_t(a.preguntasMas) : 0u));
                    EXPECT_EQ(dialogos().preguntas()[0].texto,
                              QStringLiteral("El Presupuesto de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
                    EXPECT_EQ(dialogos().preguntas()[0].botones, Botones::SiNoCancelar);
                    EXPECT_EQ(v.guardados, r.guardados);
                }
                // Only a conversion that went ahead writes a document. The
                // order is then deleted, so that the next run converts afresh.
                EXPECT_EQ(pedidos() - pedidosAntes, pregunta && r.sigue && a.preguntasMas > 0 ? 1 : 0);
                // Clears the order that a conversion wrote. The record of the conversion is
                // dropped too, and the lines go before the header they belong to. Table names
                // cannot be bound as parameters, so they are put into the text, while the number
                // is bound.
                for (const QString& n : filas(QStringLiteral("SELECT [Numero] FROM [Cabecera Pedidos de Clientes]"))) {
                    OlvidarConversion(empresa->bd(), kPedidos, n.toInt());
                    for (const char* t : {"Lineas", "Cabecera"})
                        empresa->bd().Execute(QStringLiteral("DELETE FROM [%1 Pedidos de Clientes] WHERE [Numero]=?")
                                                  .arg(QLatin1String(t)),
                                              {n.toInt()});
                }
                // Once the action went ahead no edit is pending: the adding state holds just for
                // the action that starts a new document, and the modified state for none.
                if (pregunta && r.sigue) {
                    EXPECT_EQ(v.AnadiendoDocumento(), a.nuevo);
                    EXPECT_FALSE(v.DocumentoModificado());
                    if (a.contadorDespues)
                        EXPECT_EQ(v.textoCampo(0), QString::fromLatin1(a.contadorDespues));
                    else
                        EXPECT_FALSE(abierta);
                    if (a.nuevo)
                        EXPECT_EQ(v.textoCampo(12), QString());
                } else {
                    // Nothing moved: the edit and its state are as they were.
                    EXPECT_EQ(v.AnadiendoDocumento(), alta);
                    // Adding and modified exclude each other. A document being added is not
                    // reported as modified although its address was changed.
                    EXPECT_EQ(v.DocumentoModificado(), !alta);
                    EXPECT_EQ(v.textoCampo(12), QStringLiteral("Otra calle"));
                    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00002"));
                    EXPECT_TRUE(abierta);
                }
                // Questions and queued answers pile up in dialogos(). Without this reset the next
                // run would count this run's questions as its own.
                dialogos().reiniciar();
                // Destroys the window together with its edit, so the next combination starts from
                // the stored documents.
                ventana.reset();
            }
}

TEST_F(VentanaDocVentas, AKindWithoutDocumentsOpensEmptyAndClosesWithoutAQuestion)
{
    // There are quotes in the database but no delivery notes, so the empty state must come from
    // the kind asked for and not from an empty company.
    tresPresupuestos();
    frmDocVentas& v = abrir(kAlbaranes);
    EXPECT_FALSE(v.HayDocumentos());
    // With nothing to show, the commands left are adding, help and leaving. Saving, deleting,
    // printing and the moves need a document.
    EXPECT_EQ(activas(v.toolFichero), QStringList({"añadir", "ayuda", "salir"}));
    for (int i : {0, 1, 4, 5, 12, 20, 21, 22, 24})
        EXPECT_FALSE(v.bdCampo[size_t(i)]->isEnabled()) << i;
    EXPECT_FALSE(v.gridArticulos->isEnabled());
    EXPECT_FALSE(v.chkFacturado->isEnabled());
    EXPECT_TRUE(v.btnTeclado->isEnabled());
    // The moves and cancel do nothing.
    v.IrPrimerDocumento();
    // Cancelling with no document must not mark anything as changed, or the close that follows
    // would ask whether to save.
    v.CancelarEdicion();
    EXPECT_TRUE(v.close());
    EXPECT_TRUE(dialogos().preguntas().empty());
}

// Three cases in turn: a code that exists, the return from creating a missing one, and a code that
// no document has.
TEST_F(VentanaDocVentas, TheOpeningSearchCodeIsAppliedOnce)
{
    tresPresupuestos();
    {
        frmDocVentas& v = abrir(kPresupuestos, QStringLiteral("2400001"));
        EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));
        // The code is emptied once used. That is why the activation after moving to the last
        // document stays on 00003 and does not jump back to 00001.
        EXPECT_TRUE(v.CodigoBusqueda.isEmpty());
        v.IrUltimoDocumento();
        v.activar(); // switching back to the window shows what it shows
        EXPECT_EQ(v.textoCampo(0), QStringLiteral("00003"));
    }
    {
        // Back from creating a code that did not exist: the field that asked
        // for it takes the focus and the edit on screen stays.
        frmDocVentas& v = abrir(kPresupuestos);
        mostrar();
        v.campo(12)->setText(QStringLiteral("Otra calle"));
        // The value is the number of the field that asked for the new record, here 4, the
        // customer. It is set through Qt's property system, by name.
        v.setProperty("CreandoAlta", 4);
        v.activar();
        EXPECT_EQ(QApplication::focusWidget(), v.campo(4));
        // Back to zero once handled, so a later activation does not pull the focus to the customer
        // again.
        EXPECT_EQ(v.CreandoAlta, 0);
        EXPECT_TRUE(v.DocumentoModificado());
        EXPECT_EQ(v.textoCampo(12), QStringLiteral("Otra calle"));
        EXPECT_TRUE(dialogos().preguntas().empty());
        v.CancelarEdicion();
    }
    // The message appears while abrir is still running, so its answer has to be waiting
    // beforehand.
    dialogos().responder(Respuesta::Aceptar);
    frmDocVentas& v = abrir(kPresupuestos, QStringLiteral("2400099"));
    ASSERT_EQ(dialogos().textos(), QStringList({"No se encontró el Presupuesto de Venta con número 2400099"}));
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00003"));
    v.activar();
    // Still one message after activating again: a code that was not found is not searched for a
    // second time.
    EXPECT_EQ(dialogos().preguntas().size(), 1u);
}

TEST_F(VentanaDocVentas, ALoadThatFailsSaysWhyAndTheWindowClosesAskingNothing)
{
    tresPresupuestos();
    empresa->bd().Execute(QStringLiteral("DROP TABLE [Cabecera Pedidos de Clientes]"));
    // Two ways to fail: invoices are not one of the kinds this window handles, and the header
    // table of orders has just been dropped.
    for (const QString& clase : {QStringLiteral("Facturas de Venta"), kPedidos}) {
        SCOPED_TRACE(qPrintable(clase));
        dialogos().responder(Respuesta::Aceptar);
        frmDocVentas& v = abrir(clase);
        ASSERT_EQ(dialogos().preguntas().size(), 1u);
        // Compares the beginning alone, since the rest of the message depends on the error.
        EXPECT_TRUE(dialogos().preguntas()[0].texto.startsWith(QStringLiteral("Se ha producido el error")));
        EXPECT_FALSE(v.VentanaCargada());
        v.show();
        v.activar();
        EXPECT_FALSE(v.isVisible());
        // A window that did not load must not write its column widths: they were never set up, and
        // they would replace what a good window had kept.
        EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol0DocVentas")), QString());
        dialogos().reiniciar();
    }
}

TEST_F(VentanaDocVentas, TheColumnWidthsAreKeptAsPlainDigits)
{
    tresPresupuestos();
    {
        frmDocVentas& v = abrir(kPresupuestos);
        // Widths are kept in units of which 15 make one pixel, so 1300 / 15 gives at least 86
        // pixels for the first column.
        EXPECT_GE(v.gridArticulos->columnWidth(0), 1300 / 15);
        EXPECT_EQ(v.gridArticulos->columnWidth(2), 0); // the cost is hidden
        v.gridArticulos->setColumnWidth(1, 250);
        ASSERT_TRUE(v.close());
    }
    QStringList guardados;
    // Columns 0 to 10, eleven in all. A column without a kept value would give an empty text and
    // fail the check below.
    for (int n = 0; n <= 10; ++n)
        guardados << LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol%1DocVentas").arg(n));
    // Turning the text into a number and back must give the same text, which rules out signs,
    // decimals, thousands separators and leading zeros.
    for (const QString& g : guardados)
        EXPECT_TRUE(!g.isEmpty() && g.toInt() >= 0 && QString::number(g.toInt()) == g) << qPrintable(g);
    // 250 pixels × 15 = 3750. The hidden cost column is kept as 2, less than the 15 that make one
    // pixel.
    EXPECT_EQ(guardados[1], QStringLiteral("3750"));
    EXPECT_EQ(guardados[2], QStringLiteral("2"));

    // A kept width stands as it is, read back exactly; 0 or no number hides the column.
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol5DocVentas"), QStringLiteral("0"));
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol6DocVentas"), QStringLiteral("ancho"));
    frmDocVentas& v = abrir(kPresupuestos);
    // 3750 / 15 = 250, with nothing lost. Closing again must write 3750 once more; a rounding
    // error would make the column creep at each opening.
    EXPECT_EQ(v.gridArticulos->columnWidth(1), 250);
    EXPECT_EQ(v.gridArticulos->columnWidth(5), 0);
    EXPECT_EQ(v.gridArticulos->columnWidth(6), 0);
    ASSERT_TRUE(v.close());
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol1DocVentas")), QStringLiteral("3750"));
}

// Opens four stored orders and compares header fields, lists and labels with the columns,
// including values that are absent or that the window does not know.
TEST_F(VentanaDocVentas, TheHeaderShowsTheStoredColumns)
{
    struct Caso {
        qint32 numero;
        QVariantMap cabecera;
        QStringList campos; // series, counter, customer, its name, expiry, postcode, expenses
        QString portes;
        QString moneda;
        QString aplicar;
    };
    const QString ana = QStringLiteral("Peluquería Ana S.L.");
    // Number 500043 is padded to 0500043 and split into series 05 and counter 00043. The date
    // 1899-12-30 is the zero of the date type and shows as no expiry. Unknown texts fall back:
    // carriage X to "Pagados", basis "Otra" to "Base Imponible". Customers 0 and 7 are not in the
    // table and show the text for a missing one.
    const Caso casos[] = {
        {500043,
         {{"Cliente", 1}, {"Tipo Portes", "D"}, {"Fecha Caducidad", "1899-12-30 00:00:00"}, {"Codigo Postal", 48001},
          {"Gastos", 2.5}, {"Aplicar Comision", "Total"}},
         {"05", "00043", "1", ana, "", "48001", "2,50"}, "Debidos", "Euros", "Total"},
        {2600001,
         {{"Cliente", 0}, {"Tipo Portes", "P"}, {"Fecha Caducidad", "2024-06-30 00:00:00"}, {"Moneda", 1},
          {"Gastos", 4.4}, {"Aplicar Comision", "Base Imponible"}},
         {"26", "00001", "0", kNoExiste, "30-06-2024", "00000", "4"}, "Pagados", "Pesetas", "Base Imponible"},
        {2600002, {{"Cliente", 7}, {"Tipo Portes", "X"}, {"Aplicar Comision", "Otra"}},
         {"26", "00002", "7", kNoExiste, "", "00000", "0,00"}, "Pagados", "Euros", "Base Imponible"},
        {2600003, {{"Cliente", 1}}, {"26", "00003", "1", ana, "", "00000", "0,00"}, "Pagados", "Euros",
         "Base Imponible"},
    };
    for (const Caso& c : casos)
        documento(kPedidos, c.numero, c.cabecera, {});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        frmDocVentas& v = abrir(kPedidos, QString::number(c.numero));
        EXPECT_EQ(QStringList({v.textoCampo(24), v.textoCampo(0), v.textoCampo(4), v.etiNombre[4]->text(),
                               v.textoCampo(9), v.textoCampo(13), v.textoCampo(21)}),
                  c.campos);
        EXPECT_EQ(v.comPortes->currentText(), c.portes);
        EXPECT_EQ(v.etiNombre[1]->text(), c.moneda);
        EXPECT_EQ(v.comAplicar->currentText(), c.aplicar);
        // The number of a stored document is its key, so series and counter are closed to typing.
        EXPECT_FALSE(v.campo(0)->isEnabled());
        EXPECT_FALSE(v.campo(24)->isEnabled());
        // Filling the fields on loading changes their texts as typing does, but must not count as
        // a change, or each move would ask whether to save.
        EXPECT_FALSE(v.DocumentoModificado());
    }
}

TEST_F(VentanaDocVentas, LinesOutOfSequenceAreAllShownAndADocumentWithoutLinesTotalsItsCharges)
{
    documento(kPedidos, 1, {}, {{QStringLiteral("A"), 1, 10, 0, 21, 0}, {QStringLiteral("B"), 1, 20, 0, 21, 0},
                                {QStringLiteral("E"), 1, 50, 0, 21, 0}},
              {1, 2, 5});
    documento(kPedidos, 2, {{QStringLiteral("Gastos"), 3}, {QStringLiteral("Portes"), 4.5}}, {});
    frmDocVentas& v = abrir(kPedidos, QStringLiteral("1"));
    ASSERT_EQ(v.lineas().rowCount(), 5);
    EXPECT_EQ(v.lineas().index(4, 0).data().toString(), QStringLiteral("E"));
    // 80.00 at 21 %; the blank rows take no slot.
    EXPECT_EQ(v.etiImportes[8]->text(), QStringLiteral("96,80"));
    // 10 + 20 + 50 = 80.00 and 21 % of it is 16.80. The surcharge cells stay blank, not zero, when
    // the rate is 0.
    EXPECT_EQ(textosBases(v.gridBases), QStringList({"80,00|21|16,80||"}));
    v.IrUltimoDocumento();
    // A document without lines still shows one blank row to type in. Its total is the charges
    // alone, 3.00 + 4.50 = 7.50, with no tax on them and no base in the second grid.
    EXPECT_EQ(v.lineas().rowCount(), 1);
    EXPECT_TRUE(v.lineas().filaVacia(0));
    EXPECT_EQ(v.etiImportes[8]->text(), QStringLiteral("7,50"));
    EXPECT_EQ(textosBases(v.gridBases), QStringList({"||||"}));
}

TEST_F(VentanaDocVentas, TheFirstChangeMarksTheDocumentModifiedAndCancelGoesBack)
{
    tresPresupuestos();
    frmDocVentas& v = abrir(kPresupuestos);
    // Typed through key events, so the change takes the same way as a user's and not that of a
    // text set by code.
    QTest::keyClicks(v.campo(12), QStringLiteral("x"));
    EXPECT_TRUE(v.DocumentoModificado());
    EXPECT_FALSE(v.campo(0)->isEnabled());
    EXPECT_FALSE(v.campo(24)->isEnabled());
    EXPECT_EQ(activas(v.toolFichero).mid(0, 2), QStringList({"guardar", "cancelar"}));
    // Cancelling reads the document back: the address is again "Calle 3", without the x, and
    // saving is closed.
    v.CancelarEdicion();
    EXPECT_FALSE(v.DocumentoModificado());
    EXPECT_EQ(v.textoCampo(12), QStringLiteral("Calle 3"));
    EXPECT_FALSE(activas(v.toolFichero).contains(QStringLiteral("guardar")));

    // The carriage list and the invoiced box are changes too.
    v.comPortes->setCurrentIndex(0);
    // The signal is emitted by hand because choosing an index in code does not raise it. The
    // click() on the invoiced box below needs no such help.
    emit v.comPortes->activated(0);
    EXPECT_TRUE(v.DocumentoModificado());
    v.CancelarEdicion();
    v.chkFacturado->click();
    EXPECT_TRUE(v.DocumentoModificado());
    v.CancelarEdicion();

    // Leaving the prompt-payment discount works the totals out from it:
    // 30.00 less 10 % at 21 % is 32.67.
    mostrar();
    v.campo(20)->setFocus();
    // The field has the focus before its text changes and loses it on the next line. The totals
    // hang on that loss of focus, which is why the window is shown first. 30.00 − 3.00 = 27.00,
    // and × 1.21 = 32.67.
    v.campo(20)->setText(QStringLiteral("10"));
    v.campo(21)->setFocus();
    EXPECT_EQ(v.etiImportes[8]->text(), QStringLiteral("32,67"));
}

TEST_F(VentanaDocVentas, TheTaxNamesTitleBothGrids)
{
    tresPresupuestos();
    // Collects the two tax headings of the lines grid, columns 9 and 10, and the matching rate
    // headings of the bases grid, which put % in front of the same name.
    const auto titulos = [](const frmDocVentas& v) {
        return QStringList({v.gridArticulos->model()->headerData(9, Qt::Horizontal).toString(),
                            v.gridArticulos->model()->headerData(10, Qt::Horizontal).toString(),
                            v.gridBases->horizontalHeaderItem(1)->text(), v.gridBases->horizontalHeaderItem(3)->text()});
    };
    EXPECT_EQ(titulos(abrir(kPresupuestos)), QStringList({"IVA", "RE", "%IVA", "%RE"}));
    // Changes the first tax name alone, and the window is opened again to read it. The second name
    // must stay "RE" in both grids.
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("TextoImpuesto1"), QStringLiteral("IGIC"));
    EXPECT_EQ(titulos(abrir(kPresupuestos)), QStringList({"IGIC", "RE", "%IGIC", "%RE"}));
}

TEST_F(VentanaDocVentas, WhileAddingTheNumberStaysOpenToTyping)
{
    tresPresupuestos();
    DocVentasPrueba& v = abrir<DocVentasPrueba>(kPresupuestos);
    v.empezarAlta();
    v.campo(24)->setEnabled(true);
    QTest::keyClicks(v.campo(12), QStringLiteral("x"));
    EXPECT_TRUE(v.AnadiendoDocumento());
    // If typing turned the adding state into the modified one, the number would be locked before
    // the user could enter it.
    EXPECT_FALSE(v.DocumentoModificado());
    EXPECT_TRUE(v.campo(0)->isEnabled());
    EXPECT_TRUE(v.campo(24)->isEnabled());
}

TEST_F(VentanaDocVentas, TheKeyFiltersOfTheHeaderFields)
{
    tresPresupuestos();
    frmDocVentas& v = abrir(kPresupuestos);
    struct Caso {
        int campo;
        const char* tecleado;
        const char* queda;
    };
    const Caso casos[] = {
        {4, "1a2", "12"},       // a code takes digits only
        {21, "3.5", "3,5"},     // "." is the decimal comma
        {21, "3,5,2", "3,52"},  // and there is one
        {7, "-2,5", "-2,5"},    // a commission may be negative
        {0, "12x", "12"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        QLineEdit* f = v.campo(c.campo);
        // The counter of a stored document is disabled and a disabled field ignores keys, so the
        // field is opened to test its filter by itself.
        f->setEnabled(true);
        f->clear();
        // Sends the characters one at a time, since the filter judges keys. For "3,5,2" the second
        // comma is dropped and the 2 still goes in: 3,52.
        QTest::keyClicks(f, QString::fromLatin1(c.tecleado));
        EXPECT_EQ(f->text(), QString::fromLatin1(c.queda));
    }
}

TEST_F(VentanaDocVentas, MovesAndPagesFromTheKeyboard)
{
    tresPresupuestos();
    abrir(kPresupuestos);
    auto& v = static_cast<frmDocVentas&>(*ventana);
    mostrar();
    // Ctrl with an arrow moves one document and Shift added to it goes to the end in that
    // direction. The window starts on 00003, so this one crosses two documents.
    tecla(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));
    tecla(Qt::Key_Left, Qt::ControlModifier); // at the first, it stays there
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));
    tecla(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00002"));
    tecla(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00003"));

    // The list is filled when it is first shown and not on opening, so opening the window does not
    // have to read every header.
    EXPECT_FALSE(v.ListaCargada());
    tecla(Qt::Key_F12);
    EXPECT_EQ(v.tabLista->currentIndex(), 1);
    EXPECT_TRUE(v.ListaCargada());
    tecla(Qt::Key_F11);
    EXPECT_EQ(v.tabLista->currentIndex(), 0);
    // F11 must leave the focus on the date, field 1. The Escape pressed further down goes to the
    // focused widget and cancels because it is the date.
    EXPECT_EQ(QApplication::focusWidget(), v.campo(1));

    // Escape on the date cancels an edit; elsewhere it steps back a field.
    v.campo(1)->setText(QStringLiteral("01-01-2024"));
    ASSERT_TRUE(v.DocumentoModificado());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(v.DocumentoModificado());
    // 05-03-2024 is the date documento stores when none is given, so the typed 01-01-2024 is gone.
    EXPECT_EQ(v.textoCampo(1), QStringLiteral("05-03-2024"));
}

TEST_F(VentanaDocVentas, EnterMovesOnAndOnTheLastFieldOffersToSave)
{
    tresPresupuestos();
    DocVentasPrueba& v = abrir<DocVentasPrueba>(kPresupuestos);
    mostrar();
    v.campo(12)->setFocus();
    tecla(Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), v.campo(12));
    // Unchanged, Enter on the carriage asks nothing and stays there.
    v.campo(22)->setFocus();
    tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.campo(22));
    EXPECT_TRUE(dialogos().preguntas().empty());
    // Makes the document modified, which is what turns Enter on this last field into a question.
    v.campo(22)->setText(QStringLiteral("9"));
    for (const Respuesta r : {Respuesta::No, Respuesta::Si}) {
        dialogos().responder(r);
        // Uses Enter of the numeric keypad, a different key code from Return, so both are covered.
        // After No the document is still modified, and so the second press asks again.
        tecla(Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_EQ(dialogos().textos(), QStringList({"¿Guardar los datos del Presupuesto de Venta actual?",
                                                "¿Guardar los datos del Presupuesto de Venta actual?"}));
    // Two questions and one save: No writes nothing.
    EXPECT_EQ(v.guardados, 1);
    EXPECT_EQ(QApplication::focusWidget(), v.campo(22));
    // The new-line keys reach the grid's command while its button is enabled.
    tecla(Qt::Key_F5);
    tecla(Qt::Key_N, Qt::ControlModifier);
    v.btnArtNuevo->setEnabled(false);
    tecla(Qt::Key_F5);
    // F5 and Ctrl+N make two. The last F5 comes with the button disabled and must not count.
    EXPECT_EQ(v.lineasNuevas, 2);
}

TEST_F(VentanaDocVentas, TheListShowsEveryDocumentAndOpensTheOneClicked)
{
    // The three orders cover a number short of seven digits, a customer that does not exist and an
    // earlier date.
    documento(kPedidos, 500043, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Domicilio"), QStringLiteral("Gran Vía 1")}},
              {}, {});
    documento(kPedidos, 2400002, {{QStringLiteral("Cliente"), 8}, {QStringLiteral("Fecha"), QStringLiteral("2024-01-09 00:00:00")}},
              {});
    documento(kPedidos, 2400003, {{QStringLiteral("Cliente"), 1}}, {});
    frmDocVentas& v = abrir(kPedidos);
    v.IrALista();
    ModeloListaFichero& m = v.modeloLista();
    ASSERT_EQ(m.rowCount(), 3);
    QStringList filasLista;
    for (int f = 0; f < m.rowCount(); ++f)
        filasLista << QStringList({m.texto(f, 0), m.texto(f, 1), m.texto(f, 2), m.texto(f, 3)}).join(QLatin1Char('|'));
    // A row is the number padded to seven digits, the date, the customer's code with the name, and
    // the address. Padding makes the order of the texts agree with that of the numbers.
    EXPECT_EQ(filasLista, QStringList({"0500043|05-03-2024|1. Peluquería Ana S.L.|Gran Vía 1",
                                       "2400002|09-01-2024|8.  ¡¡ NO EXISTE !! |",
                                       "2400003|05-03-2024|1. Peluquería Ana S.L.|"}));
    // The shown document's row is selected.
    EXPECT_EQ(v.lvLista->currentIndex().row(), 2);

    // A click shows that document and the list stays on screen; the shown
    // document's row follows the document through a sort.
    v.lvLista_ItemClick(0);
    EXPECT_EQ(v.textoCampo(24) + v.textoCampo(0), QStringLiteral("0500043"));
    EXPECT_EQ(v.tabLista->currentIndex(), 1);
    // The first call sorts by date ascending and the second, on the same column, turns it round.
    OrdenarListaPorColumna(v.lvLista, 1);
    OrdenarListaPorColumna(v.lvLista, 1); // descending dates: the latest day first, one day's by number
    // Two orders share 05-03-2024 and stay in ascending number although the dates descend.
    // 2400002, of 09-01-2024, ends on row 2, the row clicked below.
    EXPECT_EQ(QStringList({m.texto(0, 0), m.texto(1, 0), m.texto(2, 0)}),
              QStringList({"0500043", "2400003", "2400002"}));
    EXPECT_EQ(v.lvLista->currentIndex().row(), 0);

    // A document deleted since the list was filled.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Cabecera Pedidos de Clientes] WHERE [Numero]=2400002"));
    dialogos().responder(Respuesta::Aceptar);
    v.lvLista_ItemClick(2);
    EXPECT_EQ(dialogos().textos(), QStringList({"No se encontró el Pedido de Clientes 2400002 - 09-01-2024"}));
    // The document shown stays as it was when the clicked one can no longer be read.
    EXPECT_EQ(v.textoCampo(24) + v.textoCampo(0), QStringLiteral("0500043"));
}

TEST_F(VentanaDocVentas, TheCurrencyPicturesFollowTheSettingAndTheDocument)
{
    documento(kPedidos, 1, {}, {{QStringLiteral("A"), 1, 10, 0, 21, 0}});
    {
        // With a single currency the second figure and both pictures are hidden.
        frmDocVentas& v = abrir(kPedidos);
        EXPECT_TRUE(v.etiEuro[8]->isHidden());
        EXPECT_TRUE(v.picEuro[8]->isHidden());
        EXPECT_TRUE(v.picPts[8]->isHidden());
    }
    MonedaDual = true;
    // Pairs of the stored setting and the picture expected: an empty setting and 9 both fall back
    // to picture 1, while 3 is taken as it is.
    const std::pair<const char*, int> casos[] = {{"", 1}, {"3", 3}, {"9", 1}};
    for (const auto& [ajuste, numero] : casos) {
        SCOPED_TRACE(ajuste);
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ImagenMonedaSecundaria"), QString::fromLatin1(ajuste));
        frmDocVentas& v = abrir(kPedidos);
        EXPECT_TRUE(v.picEuro[8]->isHidden());
        EXPECT_FALSE(v.picPts[8]->isHidden());
        // Pixmaps are compared as images because QPixmap offers no comparison of content. The
        // expected picture also goes through a pixmap, so both have had the same format
        // conversion.
        EXPECT_EQ(v.picPts[8]->pixmap().toImage(), QPixmap::fromImage(ImagenMoneda(numero)).toImage());
        EXPECT_EQ(v.picEuro[8]->pixmap().toImage(), v.picPts[8]->pixmap().toImage());
    }
}

TEST_F(VentanaDocVentas, ThePrintMenuHoldsTheKindsFormatsAndPrintsWithTheFirst)
{
    tresPresupuestos();
    // Inserted out of order and with one format of another kind: the menu must sort by code, so
    // "Ticket" comes second, and must leave "Pedido A4" out.
    for (const auto& [codigo, descripcion, fichero] :
         {std::tuple{2, "Ticket", kPresupuestos}, std::tuple{1, "Presupuesto A4", kPresupuestos},
          std::tuple{3, "Pedido A4", kPedidos}})
        empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                          {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Descripcion"), QString::fromUtf8(descripcion)},
                           {QStringLiteral("Fichero"), fichero}});
    DocVentasPrueba& v = abrir<DocVentasPrueba>(kPresupuestos);
    QStringList menu;
    for (QAction* a : v.menuImprimir->actions())
        menu << a->text();
    EXPECT_EQ(menu, QStringList({"1 - Presupuesto A4", "2 - Ticket"}));
    v.ejecutarBoton(QStringLiteral("imprimir"));
    v.menuImprimir->actions().at(1)->trigger();
    mostrar();
    tecla(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(v.impresos, QStringList({"1 - Presupuesto A4", "2 - Ticket", "1 - Presupuesto A4"}));

    // A kind without formats prints nothing and says why, from the toolbar and from its key.
    DocVentasPrueba& w = abrir<DocVentasPrueba>(kAlbaranes);
    const QString falta = QStringLiteral("No hay ningún formato de impresión de Albaranes de Venta. Los formatos se "
                                         "hacen en Utilidades > Formatos de Impresión de Documentos.");
    dialogos().responder(Respuesta::Aceptar);
    w.ejecutarBoton(QStringLiteral("imprimir"));
    mostrar();
    // Each of the two attempts raises its own message, so a second answer is queued for the key.
    dialogos().responder(Respuesta::Aceptar);
    tecla(Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(w.impresos.isEmpty());
    EXPECT_EQ(dialogos().textos(), QStringList({falta, falta}));
}

// In a new company "Imprimir" of a stored document of every kind either
// prints with the kind's first format or says the kind has none; it never
// does nothing without a word.
TEST_F(VentanaDocVentas, InANewCompanyPrintingEveryKindPrintsOrSaysItHasNoFormat)
{
    // Fills the company with the data a new one starts with. The test does not assume which kinds
    // get a format there and reads it from the menu.
    esquema::AnadirDatosIniciales(empresa->bd());
    for (const ClaseDocVentas& clase : ClasesDocVentas()) {
        SCOPED_TRACE(qPrintable(clase.nombre));
        documento(clase.nombre, 2400001, {{QStringLiteral("Cliente"), 1}}, {{QStringLiteral("A1"), 1, 10, 0, 21, 0}});
        DocVentasPrueba& v = abrir<DocVentasPrueba>(clase.nombre);
        // Drops whatever opening may have recorded, so the texts compared below come from the
        // print command.
        dialogos().reiniciar();
        const bool conFormato = !v.menuImprimir->actions().isEmpty();
        // An answer is queued just when a message is expected.
        if (!conFormato)
            dialogos().responder(Respuesta::Aceptar);
        v.ejecutarBoton(QStringLiteral("imprimir"));
        if (conFormato) {
            EXPECT_EQ(v.impresos, QStringList{v.menuImprimir->actions().constFirst()->text()});
            EXPECT_TRUE(dialogos().textos().isEmpty());
        } else {
            EXPECT_TRUE(v.impresos.isEmpty());
            EXPECT_EQ(dialogos().textos(), QStringList{TextoFaltaFormato(clase.nombre, 0)});
        }
    }
}

TEST_F(VentanaDocVentas, TheSearchesOfTheCodeFieldsTheirHintsAndTheKeyboard)
{
    tresPresupuestos();
    std::vector<PeticionBusqueda> pedidas;
    // Choosing the customer fills the header from it (its address too).
    empresa->bd().Execute(QStringLiteral("UPDATE [Clientes] SET [Domicilio]='Calle 3' WHERE [Codigo]=1"));
    // The search function refers to the local list by reference and is kept outside this test, so
    // it has to be taken out again before the test ends. It answers customer 1 for one table and
    // agent 3 for any other.
    RegistrarBuscador([&](const PeticionBusqueda& p) {
        pedidas.push_back(p);
        if (p.tabla == QLatin1String("Clientes"))
            return ResultadoBusqueda{true, QStringLiteral("1"), QStringLiteral("Peluquería Ana S.L.")};
        return ResultadoBusqueda{true, QStringLiteral("3"), QStringLiteral("Luis Ortega")};
    });
    // Stands in for the on-screen keyboard: for model 2 it returns the starting text with " bajo"
    // added, for others no value.
    RegistrarTeclado([](int modelo, const QString& inicial) -> std::optional<QString> {
        return modelo == 2 ? std::optional<QString>(inicial + QStringLiteral(" bajo")) : std::nullopt;
    });
    frmDocVentas& v = abrir(kPresupuestos);
    mostrar();
    v.campo(4)->setFocus();
    // The search timer of a code field runs while the field has the focus and stops when it
    // leaves, so no hint appears for a field already left.
    EXPECT_TRUE(v.timerBuscar[4]->isActive());
    tecla(Qt::Key_F4);
    v.campo(6)->setFocus();
    EXPECT_FALSE(v.timerBuscar[4]->isActive());
    tecla(Qt::Key_F4);
    v.btnBuscar[6]->click();
    v.campo(12)->setFocus(); // no search here
    tecla(Qt::Key_F4);
    // Four tries give three requests: F4 on the customer, F4 on the agent and the agent's button.
    // F4 on the address asks for nothing.
    ASSERT_EQ(pedidas.size(), 3u);
    EXPECT_EQ(QStringList({pedidas[0].tabla, pedidas[0].Campo1, pedidas[0].Campo2, pedidas[0].CampoBusqueda}),
              QStringList({"Clientes", "Codigo", "Razon Social", "Razon Social"}));
    EXPECT_FALSE(pedidas[0].Actualiza);
    EXPECT_EQ(pedidas[1].tabla, QStringLiteral("Representantes"));
    EXPECT_TRUE(pedidas[1].Actualiza);   // F4 fills the agents' list at once
    EXPECT_FALSE(pedidas[2].Actualiza);  // the button does not
    EXPECT_EQ(v.etiNombre[6]->text(), QStringLiteral("Luis Ortega"));

    // The keyboard edits the field that last had the focus.
    EXPECT_EQ(v.UltimoCampoConFoco(), 12);
    v.btnTeclado_Click();
    EXPECT_EQ(v.textoCampo(12), QStringLiteral("Calle 3 bajo"));
    // Both registrations are global. Left in place, the search function would write into a list
    // that no longer exists once this test returned.
    RegistrarBuscador({});
    RegistrarTeclado({});
}

using pruebas::PantallaPrincipal;

const QString kVentana = QStringLiteral("frmDocVentas");

TEST_F(VentanaDocVentas, TheRecordOpenerShowsTheDocumentAsked)
{
    tresPresupuestos();
    // The opener finds a window by its name, so the sales windows must be registered before the
    // call below.
    RegistrarVentanasVentas();
    PantallaPrincipal pantalla;
    AbrirFichaRegistro(QStringLiteral("frmDocVentas"), QStringLiteral("2400002"), kPresupuestos);
    // Runs the events left waiting by the opening, so that the frame is active before it is asked
    // for.
    QApplication::processEvents();
    QMdiSubWindow* marco = pantalla.area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    // Gives null if the frame holds a window of another class, which the next check reports
    // instead of reading through a wrong pointer.
    auto* v = qobject_cast<frmDocVentas*>(marco->widget());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->textoCampo(0), QStringLiteral("00002"));
    EXPECT_TRUE(v->CodigoBusqueda.isEmpty());
    // The registry is global as well, and is emptied so that the next test starts without these
    // windows.
    OlvidarVentanas();
}

TEST_F(VentanaDocVentas, EachKindFitsTheSalonScreenWhenOpenedFromTheMenu)
{
    documento(QStringLiteral("Presupuestos de Venta"), 2400012,
              {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Representante"), 3}, {QStringLiteral("Forma de Pago"), 2},
               {QStringLiteral("Comision"), 5}, {QStringLiteral("Aplicar Comision"), QStringLiteral("Total")},
               {QStringLiteral("Descuento PP"), 2}, {QStringLiteral("Gastos"), 3.5}, {QStringLiteral("Portes"), 6},
               {QStringLiteral("Razon Social"), QStringLiteral("Peluquería Ana S.L.")},
               {QStringLiteral("Domicilio"), QStringLiteral("Gran Vía 12, 3º")}},
              {{QStringLiteral("CHAMP01"), 2, 12.5, 0, 21, 5.2, QStringLiteral("Champú reparador 500 ml")},
               {QStringLiteral("TINTE04"), 3, 8.95, 10, 21, 5.2, QStringLiteral("Tinte castaño claro")},
               {QStringLiteral("LIBRO"), 1, 24, 0, 4, 0.5, QStringLiteral("Manual de color")},
               {QStringLiteral("MASCAR"), 4, 6.2, 5, 10, 1.4, QStringLiteral("Mascarilla hidratante")}});
    RegistrarVentanasVentas();
    PantallaPrincipal pantalla;
    // Pictures are saved when this variable names a folder. Without it the test checks the
    // geometry alone and writes no files.
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    for (const ClaseDocVentas& clase : ClasesDocVentas()) {
        QMdiSubWindow* marco = nullptr;
        frmDocVentas* v = pruebas::AbrirDesdeMenu<frmDocVentas>(pantalla, kVentana, clase.nombre, marco);
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->VentanaCargada());
        EXPECT_EQ(v->windowTitle(), clase.nombre);
        // The frame lies wholly inside the MDI area.
        EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry())) << qPrintable(clase.nombre);
        if (!carpeta.isEmpty()) {
            pantalla.principal.grab().save(QDir(carpeta).filePath(clase.menu + QStringLiteral(".png")));
            // The other pages, and the list.
            for (int p = 1; p < v->tabFichero->count(); ++p) {
                // Page 0 was saved before the loop. The others carry their position in the file
                // name, as in "-1.png".
                v->tabFichero->setCurrentIndex(p);
                pantalla.principal.grab().save(QDir(carpeta).filePath(clase.menu + QStringLiteral("-%1.png").arg(p)));
            }
            v->IrALista();
            pantalla.principal.grab().save(QDir(carpeta).filePath(clase.menu + QStringLiteral("-lista.png")));
            // Passing through the customer field filled the header from the customer.
            v->CancelarEdicion();
        }
        // Closed between kinds so that frames do not pile up in the area. The events are then run
        // to let pending deletions take place.
        marco->close();
        QApplication::processEvents();
    }
    OlvidarVentanas();
}

// A delivery note being entered, as the salon sees it: the new number, the
// customer's header, lines priced from their articles and the cell editor
// open on a quantity, the whole frame inside the MDI area.
TEST_F(VentanaDocVentas, ADeliveryNoteBeingEnteredFitsTheSalonScreen)
{
    // An article names its tax by position in this list: type 1 is 21 % with 5.2 %, type 2 is 10 %
    // with 1.4 % and type 3 is 4 % with 0.5 %. The book is type 3 and the mask type 2.
    empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
    const struct {
        const char* ref;
        const char* descripcion;
        double pvp;
        int tipo;
    } articulos[] = {{"CHAMP01", "Champú reparador 500 ml", 12.5, 1},
                     {"TINTE04", "Tinte castaño claro", 8.95, 1},
                     {"LIBRO", "Manual de color", 24, 3},
                     {"MASCAR", "Mascarilla hidratante", 6.2, 2}};
    for (const auto& a : articulos)
        empresa->insertar(QStringLiteral("Articulos"),
                          {{QStringLiteral("Referencia"), QString::fromLatin1(a.ref)},
                           {QStringLiteral("Descripcion"), QString::fromUtf8(a.descripcion)},
                           {QStringLiteral("PVP 1"), a.pvp}, {QStringLiteral("Tipo Impuesto"), a.tipo},
                           {QStringLiteral("Stock"), 40}, {QStringLiteral("Stock Minimo"), 0}});
    empresa->bd().Execute(QStringLiteral("UPDATE [Clientes] SET [Domicilio]='Gran Vía 12, 3º', [Poblacion]='Bilbao', "
                                         "[Codigo Postal]=48001, [Representante]=3, [Forma de Pago]=2 WHERE [Codigo]=1"));
    // The right to add, as the users database grants it.
    empresa->baseUsuarios();
    // This test uses the window itself and not the class that grants every right, so the current
    // user needs the right to add, or NuevoDocumento would not start a document.
    empresa->usuario(QStringLiteral("Marta"), QString(), {QStringLiteral("C72")});
    UsuarioActual = QStringLiteral("Marta");
    RegistrarVentanasVentas();
    PantallaPrincipal pantalla;
    QMdiSubWindow* marco = nullptr;
    frmDocVentas* v = pruebas::AbrirDesdeMenu<frmDocVentas>(pantalla, kVentana, kAlbaranes, marco);
    ASSERT_NE(v, nullptr);
    v->NuevoDocumento();
    ASSERT_TRUE(v->AnadiendoDocumento());
    v->campo(4)->setText(QStringLiteral("1"));
    // Setting a text moves no focus, so the handler for leaving the customer field is called
    // directly. It copies the customer's data into the header, among them agent 3, whose name is
    // checked at the end.
    v->bdCampo_LostFocus(4);
    for (int i = 0; i < 4; ++i) {
        // A new document already has one blank row for the first article. The other three need a
        // row of their own.
        if (i > 0)
            v->nuevo_articulo();
        v->AvanzarColumna = true;
        ASSERT_TRUE(v->IntroducirArticuloLinea(QString::fromLatin1(articulos[i].ref)));
    }
    v->CalcularTotalesVentana();
    v->gridArticulos->setFocus();
    // Row 1 is the second article and column 5 its quantity. The character passed next opens the
    // editor as if it had been typed on the cell.
    v->gridArticulos->setCurrentIndex(v->lineas().index(1, 5));
    v->EditarCeldaRejilla('3');
    QApplication::processEvents();
    EXPECT_TRUE(v->editorLineas->Abierto());
    EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry()));
    // The editor lies over its cell, inside the grid.
    EXPECT_TRUE(v->gridArticulos->viewport()->rect().contains(v->txtEdit->geometry()));
    EXPECT_EQ(v->etiNombre[6]->text(), QStringLiteral("Luis Ortega"));
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    if (!carpeta.isEmpty())
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("albaran-nuevo.png")));
    // The whole entry must go through without a message. If there was one, its text is printed
    // with the failure.
    EXPECT_TRUE(dialogos().preguntas().empty()) << dialogos().textos().join(QLatin1Char('|')).toStdString();
    // Drops the unsaved note first, because closing while adding would raise the save question,
    // and no answer is queued here.
    v->CancelarEdicion();
    marco->close();
    QApplication::processEvents();
    // The current user is a global, cleared so that the rights granted here do not reach other
    // tests.
    UsuarioActual.clear();
    OlvidarVentanas();
}

} // namespace
