// The rectifying sales invoice window offscreen, on rectifying invoices that
// share their numbers with sales invoices: its kind's words, pages and
// buttons, a stored document shown with the lines of the delivery note it
// names (shown only) and its totals, and the window opened from the sales
// menu on the salon's screen.

#include "ApoyoRectificativas.h"
#include "apoyo/PantallaPrincipal.h"

#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"
#include "platform/settings/Configuracion.h"
#include "sales/modFacVentas.h"
#include "sales/ventanas/RegistroVentas.h"
#include "sales/ventanas/frmFacRectificativasVentas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Drives the rectifying invoice window over the stored data of the base fixture. A test opens the
// window through abrirRectificativas or abrir, reads its public widgets and helpers, and resets
// ventana before opening another one or changing the tables below it. Where the window is expected
// to show a message, the answer is queued with dialogos().responder before the step that raises
// it, and the texts are read afterwards. The last test goes through the window registry and the
// main screen instead, so its window belongs to an MDI frame.
class VentanaRectificativas : public pruebas::ConFacRectificativas {
protected:
    // The sales windows the menu test registers are forgotten before the base fixture is taken
    // down, so they do not reach the next test.
    void TearDown() override
    {
        OlvidarVentanas();
        ConFacRectificativas::TearDown();
    }
    // With no number the window settles on the last stored document, 00003 in the fixture's data;
    // a number asks for that document.
    frmFacRectificativasVentas& abrirRectificativas(const QString& codigo = QString())
    {
        return abrir<frmFacRectificativasVentas>(kRectificativasVenta, codigo);
    }
};

TEST_F(VentanaRectificativas, TheWindowIsOfItsOwnKindWithItsWordsPagesAndButtons)
{
    // Two formats for two kinds: code 4 belongs to this window and code 2 to sales invoices. The
    // second is there so that the print menu check further down fails if the formats are not
    // filtered by Fichero.
    empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                      {{QStringLiteral("Codigo"), 4}, {QStringLiteral("Fichero"), kRectificativasVenta},
                       {QStringLiteral("Descripcion"), QStringLiteral("Rectificativa")}});
    empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                      {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Fichero"), QStringLiteral("Facturas de Venta")},
                       {QStringLiteral("Descripcion"), QStringLiteral("Factura")}});
    // Whatever kind an opener hands it, the window is of its own.
    for (const QString& dada : {kRectificativasVenta, QStringLiteral("Facturas de Venta")}) {
        SCOPED_TRACE(qPrintable(dada));
        auto& v = abrir<frmFacRectificativasVentas>(dada);
        ASSERT_TRUE(v.VentanaCargada());
        EXPECT_EQ(v.NombreDocumento, kRectificativasVenta);
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Facturas Rectificativas de Venta"));
        QStringList palabras;
        for (int i = 0; i < 12; ++i)
            palabras << v.PalabrasDocumento(i);
        // Word 0 is the header table, word 1 the name put into messages and tips, and words 10 and
        // 11 the receipts' table and its number column. The articles keep their trailing space
        // because they are joined straight to the next word.
        EXPECT_EQ(palabras, QStringList({"Cabecera Facturas Rectificativas de Venta", "Factura Rectificativa de Venta",
                                         "del ", "un ", "el ", "mostrado ", "primer ", "ultimo ", "nuevo ", "Numero",
                                         "Recibos de Clientes", "Numero Recibo"}));
        EXPECT_EQ(v.PreguntaModificado,
                  QStringLiteral("La Factura Rectificativa de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        EXPECT_EQ(v.PreguntaGuardar, QStringLiteral("¿Guardar los datos del Factura Rectificativa de Venta actual?"));
        // A hidden page still counts in count(), so the captions are gathered from the visible
        // pages.
        QStringList pestanas;
        for (int p = 0; p < v.tabFichero->count(); ++p)
            if (v.tabFichero->isTabVisible(p))
                pestanas << v.tabFichero->tabText(p);
        EXPECT_EQ(pestanas, QStringList({"&1.Datos de Envío", "&2.Datos Comerciales", "&3.Varios", "&4.Cierre Caja",
                                         "&5.Recibos"}));
        // The cash closing's box and tickets; its legal number, the invoice
        // it rectifies and the reason, and the issue button; no e-invoice button.
        ASSERT_NE(v.chkCierreCaja, nullptr);
        // isHidden tells whether the widget itself was hidden; isVisible would also be false while
        // the window around it is not shown.
        EXPECT_FALSE(v.lvTickets->isHidden());
        ASSERT_NE(v.bdCampo[2], nullptr);
        EXPECT_EQ(v.etiCampo[2]->text(), QStringLiteral("Factura:"));
        ASSERT_NE(v.bdCampo[3], nullptr);
        EXPECT_EQ(v.etiCampo[3]->text(), QStringLiteral("Rectifica:"));
        ASSERT_NE(v.comMotivo, nullptr);
        QStringList motivos;
        for (int i = 0; i < v.comMotivo->count(); ++i)
            motivos << v.comMotivo->itemText(i);
        // The entry starts with the code the header stores in Motivo Rectificacion: a stored R1
        // selects "R1 - Error o devolución", as the menu test shows. The last entry carries no
        // code.
        EXPECT_EQ(motivos, QStringList({"R1 - Error o devolución", "R2 - Concurso del cliente", "R3 - Crédito incobrable",
                                        "R4 - Otras causas", "Sin indicar"}));
        // Field 23 is not created for this kind, so code that walks bdCampo must allow for null
        // entries.
        EXPECT_EQ(v.bdCampo[23], nullptr);
        EXPECT_FALSE(v.cmdMandarTbai->isHidden());
        EXPECT_EQ(v.cmdMandarTbai->text(), QStringLiteral("Emitir Factura"));
        EXPECT_TRUE(v.cmdSend->isHidden());
        EXPECT_EQ(v.etiCampo[24]->text(), QStringLiteral("Número:"));
        EXPECT_EQ(v.comAplicar->itemText(0), QStringLiteral("Total"));
        // Eighteen entries on the toolbar, five of them separators.
        int botones = 0, separadores = 0;
        // Both counters are plain ints, so the conditional yields the variable itself and the
        // increment lands on the one chosen.
        for (QAction* a : v.toolFichero->actions())
            ++(a->isSeparator() ? separadores : botones);
        EXPECT_EQ(botones, 13);
        EXPECT_EQ(separadores, 5);
        EXPECT_EQ(v.toolFichero->findChild<QAction*>(QStringLiteral("eliminar"))->statusTip().toStdString(),
                  "Elimina el Factura Rectificativa de Venta mostrado actualmente.");
        // The print formats of the kind only.
        ASSERT_EQ(v.menuImprimir->actions().size(), 1);
        // The entry is made of the format's code and description, here 4 and Rectificativa.
        EXPECT_EQ(v.menuImprimir->actions().at(0)->text(), QStringLiteral("4 - Rectificativa"));
        // The last document of its own table.
        EXPECT_EQ(v.textoCampo(0), QStringLiteral("00003"));
        EXPECT_EQ(v.textoCampo(1), QStringLiteral("12-03-2024"));
        // The widths are the invoice window's.
        v.gridArticulos->setColumnWidth(1, 310);
        // Closing is what stores the column widths, so it has to come before the setting is read.
        EXPECT_TRUE(v.close());
        // Widths are stored at 15 units to the pixel: 310 becomes 4650.
        EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol1FacVentas")),
                  QString::number(310 * 15));
        // v refers to the window released here and must not be used after this.
        ventana.reset();
    }
}

TEST_F(VentanaRectificativas, AStoredDocumentShowsItsHeaderLinesAndTotals)
{
    auto& v = abrirRectificativas();
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
    EXPECT_EQ(v.textoCampo(4), QStringLiteral("1"));
    EXPECT_EQ(v.etiNombre[4]->text(), QStringLiteral("Peluquería Ana S.L."));
    EXPECT_EQ(v.textoCampo(12), QStringLiteral("Gran Vía 12"));
    EXPECT_TRUE(v.chkCierreCaja->isChecked());
    EXPECT_EQ(v.comPortes->currentText(), QStringLiteral("Pagados"));
    // The delivery note's lines under its heading, then the return and the line of its own.
    EXPECT_EQ(rejilla(v), QStringList({"|Albarán nº 2400003 del 08-03-2024|||",
                                       "AMPOLLA|Ampolla|1,00|10,00|10,00",
                                       "TINTE04|Tinte castaño claro|-1,00|8,95|-8,95",
                                       "MASCAR|Mascarilla hidratante|1,00|6,20|6,20"}));
    // Worked by hand: 10,00 − 8,95 = 1,05 at 21 % (0,2205) and 6,20 at 10 %
    // (0,62); net 7,25, VAT 0,8405, total 8,0905.
    EXPECT_EQ(importes(v, {1, 4, 5, 6, 8}), QStringLiteral("7,25|7,25|7,25|0,84|8,09"));
    // The columns are base, rate, VAT, surcharge rate and surcharge; the last two stay blank
    // without a surcharge. The ampoule and the returned dye share the 21 % row.
    EXPECT_EQ(textosBases(v.gridBases), QStringList({"1,05|21|0,22||", "6,20|10|0,62||"}));
    // Its own receipts and ticket, none of sales invoice 3's.
    EXPECT_EQ(filasLista(v.lvRecibos, {0, 1, 2, 3}),
              QStringList({"301|12-04-2024|4,00|Pendiente", "302|12-04-2024|4,09|Pendiente"}));
    // Figure 9 adds up the receipts, 4,00 + 4,09 = 8,09, although both are still Pendiente; figure
    // 10 is what the total leaves uncovered.
    EXPECT_EQ(importes(v, {9, 10}), QStringLiteral("8,09|0,00"));
    EXPECT_EQ(filasLista(v.lvTickets, {0, 1, 2}), QStringList{"20000400||0,00"});
    // Not issued yet, so not locked.
    EXPECT_FALSE(v.SoloLectura());
    // Loading fills the fields and works out the totals without counting as a change; otherwise
    // the move to the first document below would raise the save question.
    EXPECT_FALSE(v.DocumentoModificado());

    v.IrAlPrimero();
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));
    // 1 × 20,00 at 21 % gives 4,20 of VAT and a total of 24,20.
    EXPECT_EQ(rejilla(v), QStringList{"CORTE|Corte|1,00|20,00|20,00"});
    EXPECT_EQ(importes(v, {5, 6, 8}), QStringLiteral("20,00|4,20|24,20"));
    // Document 3 had the box ticked, two receipts and a ticket, so these checks show that nothing
    // of it stays behind after moving.
    EXPECT_FALSE(v.chkCierreCaja->isChecked());
    EXPECT_EQ(v.lvRecibos->topLevelItemCount(), 0);
    EXPECT_EQ(v.lvTickets->topLevelItemCount(), 0);
    ventana.reset();

    // Sales invoice 3 keeps to its own as well.
    auto& factura = abrir<frmFacVentas>(QStringLiteral("Facturas de Venta"), QStringLiteral("3"));
    // Same number 3, other receipts: 101 and 102 here against 301 and 302 of the rectifying
    // invoice.
    EXPECT_EQ(filasLista(factura.lvRecibos, {0, 2}), QStringList({"101|30,00", "102|38,56"}));
    EXPECT_EQ(filasLista(factura.lvTickets, {0}), QStringList{"20000300"});
}

TEST_F(VentanaRectificativas, AMissingNumberIsSaidAndAnEmptyTableLeavesTheWindowEmpty)
{
    // Rectifying invoice 2 does not exist, though sales invoice 2 does.
    dialogos().responder(Respuesta::Aceptar);
    // The message comes up while the window is opening, which is why its answer is queued
    // beforehand.
    auto& v = abrirRectificativas(QStringLiteral("2"));
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_EQ(dialogos().textos()[0].toStdString(), "No se encontró el Factura Rectificativa de Venta con número 2");
    // After the message the window falls back to the last document instead of staying empty.
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00003"));
    ventana.reset();

    // Lines go before headers, so no line is left without its document in between.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Lineas Facturas Rectificativas de Venta]"));
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Cabecera Facturas Rectificativas de Venta]"));
    auto& vacia = abrirRectificativas();
    // An empty table still counts as a successful load; the fields are disabled and adding stays
    // possible, while deleting does not.
    ASSERT_TRUE(vacia.VentanaCargada());
    EXPECT_FALSE(vacia.HayDocumentos());
    EXPECT_TRUE(vacia.textoCampo(0).isEmpty());
    EXPECT_FALSE(vacia.campo(1)->isEnabled());
    EXPECT_TRUE(vacia.toolFichero->findChild<QAction*>(QStringLiteral("añadir"))->isEnabled());
    EXPECT_FALSE(vacia.toolFichero->findChild<QAction*>(QStringLiteral("eliminar"))->isEnabled());
}

// The stored rectifying invoice of a kind without print formats: "Imprimir"
// prints nothing and says why.
TEST_F(VentanaRectificativas, PrintingAKindWithoutFormatsSaysSo)
{
    auto& v = abrirRectificativas();
    ASSERT_TRUE(v.VentanaCargada());
    // The premise of the test: with a format stored, the button would have something to print.
    ASSERT_TRUE(v.menuImprimir->actions().isEmpty());
    dialogos().responder(Respuesta::Aceptar);
    v.ejecutarBoton(QStringLiteral("imprimir"));
    // Comparing the whole list also proves that a single message was shown.
    EXPECT_EQ(dialogos().textos(),
              QStringList{"No hay ningún formato de impresión de Facturas Rectificativas de Venta. Los formatos se hacen "
                          "en Utilidades > Formatos de Impresión de Documentos."});
}

TEST_F(VentanaRectificativas, TheSalesMenuOpensItOnTheSalonScreen)
{
    // Rectifying invoice 3 rectifies invoice 1 (F24/1 of 15-03-2024), for a return.
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Facturas Rectificativas de Venta] SET [Factura Rectificada]=1, "
                                         "[Serie Factura Rectificada]='F24', [NumeroE Factura Rectificada]=1, "
                                         "[Fecha Factura Rectificada]=?, [Motivo Rectificacion]='R1' WHERE [Numero]=3"),
                          {QDateTime(QDate(2024, 3, 15), QTime(0, 0))});
    // The registry finds windows by name, so they must be registered before the opening below.
    RegistrarVentanasVentas();
    pruebas::PantallaPrincipal pantalla;
    AperturaVentana datos;
    // datos is left at its defaults, with neither kind nor number, and the window still opens as
    // its own kind on its last document.
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmFacRectificativasVentas"), datos));
    QApplication::processEvents();
    QMdiSubWindow* marco = pantalla.area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    auto* v = qobject_cast<frmFacRectificativasVentas*>(marco->widget());
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->VentanaCargada());
    EXPECT_EQ(v->textoCampo(0), QStringLiteral("00003"));
    // A subwindow's geometry is relative to the area's viewport, so this holds when the whole
    // frame fits without scrolling.
    EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry()));
    // What it rectifies and why, shown whole.
    EXPECT_EQ(v->textoCampo(3), QStringLiteral("1"));
    // The label joins the stored series, number and date of the rectified invoice.
    EXPECT_EQ(v->etiFacturaRectificada->text(), QStringLiteral("F24 - 1 del 15-03-2024"));
    // A width of at least the size hint means the text is not cut; the same test is applied to the
    // reason list and the issue button.
    EXPECT_GE(v->etiFacturaRectificada->width(), v->etiFacturaRectificada->sizeHint().width());
    EXPECT_EQ(v->comMotivo->currentText(), QStringLiteral("R1 - Error o devolución"));
    EXPECT_GE(v->comMotivo->width(), v->comMotivo->sizeHint().width());
    EXPECT_GE(v->cmdMandarTbai->width(), v->cmdMandarTbai->sizeHint().width());
    // Pictures are saved when this variable names a folder; without it the checks above are the
    // whole test.
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    if (!carpeta.isEmpty()) {
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("rectificativa.png")));
        // Blocks the tab widget's own signals, so handlers of a page change do not run and move
        // the focus, while the pages still switch.
        const QSignalBlocker sinFoco(v->tabFichero);
        // Starts at 1 because page 0 is already in rectificativa.png.
        for (int p = 1; p < v->tabFichero->count(); ++p) {
            v->tabFichero->setCurrentIndex(p);
            pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("rectificativa-%1.png").arg(p)));
        }
    }
    // Closed while pantalla still exists, with the pending events handled before it goes out of
    // scope.
    marco->close();
    QApplication::processEvents();
}

} // namespace
