// The rectifying purchase invoice window offscreen, on three rectifying
// invoices of which the third shares its number with a purchase invoice,
// each with its own payments: its kind's words and pages, its own table
// whatever kind an opener hands it, the grid widths it shares with the
// purchase invoice window, a stored document shown with its rows, totals
// worked by hand and its own payments, the list with six-digit numbers,
// lines entered by reference alone, the supplier's documents tab opening
// it, and the window opened from the purchase menu on the salon's screen.

#include "ApoyoCompras.h"
#include "apoyo/PantallaPrincipal.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "masters/ventanas/frmProveedores.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "purchases/modFacCompras.h"
#include "purchases/ventanas/RegistroCompras.h"
#include "purchases/ventanas/frmFacRectificativasCompras.h"
#include "schema/ClasesDocumento.h"
#include "shell/Comandos.h"
#include "ui/EditorCeldaRejilla.h"
#include "ui/PestanasHistorial.h"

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

using namespace brv;
using pruebas::kAlbaranesCompra;

namespace {

// The window with every right granted.
template <class V>
class ConDerechos : public V {
protected:
    bool tienePermiso(const QString&) override { return true; }
};

// Supplier 7's and supplier 9's documents:
// - delivery note 2400001 (05-03-2024, supplier 7): 2 × 3,80 at 21 % with 5,2 %;
// - rectifying invoice 1 (01-03-2024, supplier 9): the delivery note by its
//   reference line, and 1 × 10,00 at 21 %;
// - rectifying invoice 2 (05-03-2024, supplier 7, 2 % prompt payment):
//   10 × 50,00 less 10 % at 21 % with 5,2 %, 5 × 100,00 less 10 % at 21 %;
// - rectifying invoice 3 (12-03-2024, supplier 7, "R-12", payment method 3,
//   carriage paid, charges 2,00, carriage 3,00): 1 × 100,00 and 2 × 25,00 at
//   21 %, 1 × 80,00 at 10 %; its payments 301 (100,00) and 302 (174,50);
// - purchase invoice 3 (10-03-2024, supplier 7): 1 × 40,00 at 21 %, its
//   payment 303 (48,40) in the same payments table, of its own kind.
class VentanaRectificativasCompras : public pruebas::ConDocCompras {
protected:
    void SetUp() override
    {
        ConDocCompras::SetUp();
        articulo({"TINTE", "Tinte castaño 60 ml", 3.80, 0, {7, 0, 0}, {3.50, 0, 0}, 5, 1, 12});
        articulo({"CERA", "Cera modeladora", 2.00, 0, {0, 0, 0}, {0, 0, 0}, 12, 1, 0});
        articulo({"CAJAS", "Guantes de nitrilo", 0.10, 0, {0, 0, 0}, {0, 0, 0}, 0, 1, 100000});
        // The bar codes' table comes with an upgrade step the fixture does not run.
        if (!empresa->bd().existeTabla(QStringLiteral("Articulos por Codigos de Barras")))
            empresa->bd().Execute(QStringLiteral("CREATE TABLE [Articulos por Codigos de Barras] ([Articulo] "
                                                 "varchar(25), [Linea] long, [Codigo Barras] varchar(25))"));
        empresa->insertar(QStringLiteral("Articulos por Codigos de Barras"),
                          {{QStringLiteral("Articulo"), QStringLiteral("TINTE")},
                           {QStringLiteral("Codigo Barras"), QStringLiteral("8412345678905")}});
        documento(kAlbaranesCompra, 2400001,
                  {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-05 00:00:00")},
                   {QStringLiteral("Facturado"), true}},
                  {{QStringLiteral("TINTE"), 2, 3.80, 0, 21, 5.2, QStringLiteral("Tinte castaño 60 ml")}});
        documento(kRectificativasCompra, 1,
                  {{QStringLiteral("Proveedor"), 9}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-01 00:00:00")}},
                  {{QStringLiteral("ALBARAN2400001"), 0, 0, 0, 0, 0, QString()},
                   {QStringLiteral("CEPILLO"), 1, 10, 0, 21, 0, QStringLiteral("Cepillo térmico")}});
        documento(kRectificativasCompra, 2,
                  {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-05 00:00:00")},
                   {QStringLiteral("Descuento PP"), 2}},
                  {{QStringLiteral("TINTE"), 10, 50, 10, 21, 5.2, QStringLiteral("Tinte castaño 60 ml")},
                   {QStringLiteral("CHAMPU"), 5, 100, 10, 21, 0, QStringLiteral("Champú 500 ml")}});
        documento(kRectificativasCompra, 3,
                  {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-12 00:00:00")},
                   {QStringLiteral("Su Factura"), QStringLiteral("R-12")}, {QStringLiteral("Forma de Pago"), 3},
                   {QStringLiteral("Tipo Portes"), QStringLiteral("P")}, {QStringLiteral("Gastos"), 2},
                   {QStringLiteral("Portes"), 3}},
                  {{QStringLiteral("L1"), 1, 100, 0, 21, 0, QStringLiteral("Secador")},
                   {QStringLiteral("L2"), 2, 25, 0, 21, 0, QStringLiteral("Tijeras")},
                   {QStringLiteral("L3"), 1, 80, 0, 10, 0, QStringLiteral("Toallas")}});
        documento(kFacturasCompra, 3,
                  {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-10 00:00:00")}},
                  {{QStringLiteral("L4"), 1, 40, 0, 21, 0, QStringLiteral("Peines")}});
        pago(301, kRectificativasCompra, 100, QDate(2024, 4, 12));
        pago(302, kRectificativasCompra, 174.50, QDate(2024, 5, 12));
        pago(303, kFacturasCompra, 48.40, QDate(2024, 4, 10));
    }
    void TearDown() override
    {
        ventana.reset();
        OlvidarVentanas();
        UsuarioActual.clear();
        ConDocCompras::TearDown();
    }
    void pago(qint32 numero, const QString& clase, double importe, const QDate& vencimiento)
    {
        empresa->insertar(QStringLiteral("Pagos a Proveedores"),
                          {{QStringLiteral("Numero Pago"), numero}, {QStringLiteral("Factura"), 3},
                           {kCampoClaseFactura, clase}, {QStringLiteral("Proveedor"), 7},
                           {QStringLiteral("Importe"), importe}, {QStringLiteral("Moneda"), 2},
                           {QStringLiteral("Estado"), QStringLiteral("Pendiente")},
                           {QStringLiteral("Vencimiento"), QDateTime(vencimiento, QTime(0, 0))}});
    }
    frmFacRectificativasCompras& abrirRectificativas(const QString& codigo = QString())
    {
        return abrir<frmFacRectificativasCompras>(kRectificativasCompra, codigo);
    }
    // The payments listed: number, due date, amount.
    static QStringList pagos(const frmFacCompras& v)
    {
        QStringList r;
        for (int i = 0; i < v.lvPagos->topLevelItemCount(); ++i)
            r << QStringList({v.lvPagos->topLevelItem(i)->text(0), v.lvPagos->topLevelItem(i)->text(1),
                              v.lvPagos->topLevelItem(i)->text(2)})
                     .join(QLatin1Char('|'));
        return r;
    }
    static QString celda(VentanaDocumento& v, int fila, int columna)
    {
        return v.lineas().index(fila, columna).data().toString();
    }
};

TEST_F(VentanaRectificativasCompras, TheWindowIsOfItsOwnKindWithItsWordsPagesAndButtons)
{
    empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                      {{QStringLiteral("Codigo"), 4}, {QStringLiteral("Fichero"), kRectificativasCompra},
                       {QStringLiteral("Descripcion"), QStringLiteral("Rectificativa")}});
    empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                      {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Fichero"), kFacturasCompra},
                       {QStringLiteral("Descripcion"), QStringLiteral("Factura")}});
    // The column widths the purchase invoice window left.
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol1FacCompras"), QStringLiteral("3600"));
    // Whatever kind an opener hands it, the window is of its own.
    for (const QString& dada : {kRectificativasCompra, kFacturasCompra}) {
        SCOPED_TRACE(qPrintable(dada));
        auto& v = abrir<frmFacRectificativasCompras>(dada);
        ASSERT_TRUE(v.VentanaCargada());
        EXPECT_EQ(v.NombreDocumento, kRectificativasCompra);
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Facturas Rectificativas de Compra"));
        QStringList palabras;
        for (int i = 1; i <= 15; ++i)
            palabras << v.PalabrasDocumento(i);
        EXPECT_EQ(palabras,
                  QStringList({"Cabecera Facturas Rectificativas de Compra", "Factura Rectificativa de Compra", "del ",
                               "un ", "el ", "mostrado ", "primer ", "ultimo ", "nuevo ", "Numero", "Pagos a Proveedores",
                               "Numero Pago", "Nº Factura:", "Su Nº Factura:", "Su Factura"}));
        EXPECT_EQ(v.PreguntaModificado, QStringLiteral("La Factura Rectificativa de Compra actual ha sufrido "
                                                       "modificaciones. ¿Desea guardar los cambios?"));
        EXPECT_EQ(v.PreguntaGuardar, QStringLiteral("¿Guardar los datos del Factura Rectificativa de Compra actual?"));
        EXPECT_EQ(v.etiCampo[3]->text(), QStringLiteral("Su Nº Factura:"));
        EXPECT_EQ(v.comPortes->count(), 2);
        EXPECT_EQ(v.comPortes->itemText(0), QStringLiteral("Debidos"));
        EXPECT_EQ(v.comPortes->itemText(1), QStringLiteral("Pagados"));
        // No field has had the focus yet.
        EXPECT_EQ(v.CampoActivo(), 99);
        QStringList paginas;
        for (int i = 0; i < v.tabFichero->count(); ++i)
            paginas << v.tabFichero->tabText(i);
        EXPECT_EQ(paginas, QStringList({"&1. Datos Comerciales", "&2. Pagos"}));
        EXPECT_EQ(v.casilla(QStringLiteral("chkFacturado")), nullptr);
        EXPECT_EQ(botonesBarra(v),
                  QStringLiteral("guardar cancelar | añadir eliminar | primero anterior siguiente ultimo | "
                                 "actualizar buscar | imprimir etiquetas | ayuda salir"));
        const auto pista = [&v](const char* clave) {
            return v.toolFichero->findChild<QAction*>(QString::fromUtf8(clave))->statusTip();
        };
        EXPECT_EQ(pista("guardar"), QStringLiteral("Guarda los datos del Factura Rectificativa de Compra actual en disco."));
        EXPECT_EQ(pista("cancelar"), QStringLiteral("Cancela el proceso de añadir o modificar un Factura Rectificativa "
                                                    "de Compra"));
        EXPECT_EQ(pista("eliminar"), QStringLiteral("Elimina el Factura Rectificativa de Compra mostrado actualmente."));
        EXPECT_EQ(pista("etiquetas"), QStringLiteral("Imprime etiquetas del Factura Rectificativa de Compra actual."));
        // The print formats of the kind only.
        ASSERT_EQ(v.menuImprimir->actions().size(), 1);
        EXPECT_EQ(v.menuImprimir->actions().at(0)->text(), QStringLiteral("4 - Rectificativa"));
        // The last document of its own table: a number without series.
        EXPECT_EQ(v.textoCampo(24), QStringLiteral("00"));
        EXPECT_EQ(v.textoCampo(0), QStringLiteral("00003"));
        EXPECT_EQ(v.textoCampo(1), QStringLiteral("12-03-2024"));
        EXPECT_TRUE(v.campo(24)->isReadOnly());
        // The widths are the purchase invoice window's, both ways.
        EXPECT_EQ(v.gridArticulos->columnWidth(1), 3600 / 15);
        v.gridArticulos->setColumnWidth(1, 310);
        EXPECT_TRUE(v.close());
        EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol1FacCompras")),
                  QString::number(310 * 15));
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol1FacCompras"), QStringLiteral("3600"));
        ventana.reset();
    }
    // The purchase invoice window's description takes no other kind.
    EXPECT_THROW(DescripcionFacCompras(kAlbaranesCompra), ErrorNumerado);
}

// Each rectifying invoice shows its own rows, totals and payments. Worked by
// hand:
// - invoice 3: bases 100,00 + 50,00 = 150,00 at 21 % (VAT 31,50) and 80,00
//   at 10 % (8,00); sums 230,00, 39,50 and 0,00; total 230,00 + 39,50 + 2,00
//   charges + 3,00 carriage = 274,50, all of it in its payments 301 and 302;
// - invoice 2: gross 500 + 500 = 1.000,00, line discounts 50 + 50 = 100,00,
//   2 % prompt payment on 900 = 18,00, net 882,00; the 21 % base 882,00 (VAT
//   185,22); only the first line carries 5,2 %: its base 450 less 2 % =
//   441,00 stands on a row of its own (surcharge 22,932 → 22,93); total
//   882,00 + 185,22 + 22,93 = 1.090,15, nothing of it paid;
// - invoice 1: the delivery note's line under its heading (7,60 at 21 % with
//   5,2 %), then 10,00 at 21 %.
TEST_F(VentanaRectificativasCompras, AStoredDocumentShowsItsRowsTotalsAndOwnPayments)
{
    auto& v = abrirRectificativas();
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
    EXPECT_EQ(v.textoCampo(3), QStringLiteral("R-12"));
    EXPECT_EQ(v.etiNombre[4]->text(), QStringLiteral("Cosméticos Norte S.L."));
    EXPECT_EQ(v.etiNombre[8]->text(), QStringLiteral("Giro a 30 días"));
    EXPECT_EQ(v.comPortes->currentText(), QStringLiteral("Pagados"));
    EXPECT_EQ(rejilla(v), QStringList({"L1|Secador|1,00|100,00|100,00", "L2|Tijeras|2,00|25,00|50,00",
                                       "L3|Toallas|1,00|80,00|80,00"}));
    EXPECT_EQ(importes(v, {1, 2, 3, 4, 5, 6, 7, 8}),
              QStringLiteral("230,00|0,00|0,00|230,00|230,00|39,50|0,00|274,50"));
    EXPECT_EQ(textosBases(v.gridBases), QStringList({"150,00|21|31,50||", "80,00|10|8,00||"}));
    // Its own payments, none of purchase invoice 3's.
    EXPECT_EQ(pagos(v), QStringList({"301|12-04-2024|100,00", "302|12-05-2024|174,50"}));
    EXPECT_EQ(importes(v, {9, 10}), QStringLiteral("274,50|0,00"));
    EXPECT_FALSE(v.DocumentoModificado());

    v.IrDocumentoAnterior();
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00002"));
    EXPECT_EQ(importes(v, {1, 2, 3, 4, 6, 7, 8}),
              QStringLiteral("1.000,00|100,00|18,00|882,00|185,22|22,93|1.090,15"));
    EXPECT_EQ(textosBases(v.gridBases), QStringList({"882,00|21|185,22||", "441,00|||5,2|22,93"}));
    EXPECT_EQ(v.lvPagos->topLevelItemCount(), 0);
    EXPECT_EQ(importes(v, {9, 10}), QStringLiteral("0,00|1.090,15"));

    v.IrPrimerDocumento();
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00001"));
    EXPECT_EQ(v.etiNombre[4]->text(), QStringLiteral("Distribuciones Sur"));
    EXPECT_EQ(rejilla(v), QStringList({"|Albarán nº 2400001 del 05-03-2024|||",
                                       "TINTE|Tinte castaño 60 ml|2,00|3,80|7,60",
                                       "CEPILLO|Cepillo térmico|1,00|10,00|10,00"}));
    EXPECT_EQ(v.lvPagos->topLevelItemCount(), 0);
    ventana.reset();

    // Purchase invoice 3 keeps to its own payment.
    auto& factura = abrir<frmFacCompras>(kFacturasCompra, QStringLiteral("3"));
    ASSERT_EQ(factura.textoCampo(0), QStringLiteral("00003"));
    EXPECT_EQ(pagos(factura), QStringList{"303|10-04-2024|48,40"});
}

// A number handed to the window that no rectifying invoice has is said (a
// purchase invoice of that number does not count); an empty table leaves
// the window empty, only adding, help and closing enabled, and its first
// document is number 1.
TEST_F(VentanaRectificativasCompras, AMissingNumberIsSaidAndAnEmptyTableLeavesTheWindowEmpty)
{
    documento(kFacturasCompra, 5, {{QStringLiteral("Proveedor"), 7}}, {});
    dialogos().responder(Respuesta::Aceptar);
    auto& v = abrirRectificativas(QStringLiteral("5"));
    EXPECT_EQ(dialogos().textos(),
              QStringList{QStringLiteral("No se encontró el Factura Rectificativa de Compra con número 5")});
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00003"));
    dialogos().reiniciar();
    ventana.reset();

    empresa->bd().Execute(QStringLiteral("DELETE FROM [Lineas Facturas Rectificativas de Compra]"));
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Cabecera Facturas Rectificativas de Compra]"));
    auto& vacia = abrir<ConDerechos<frmFacRectificativasCompras>>(kRectificativasCompra);
    ASSERT_TRUE(vacia.VentanaCargada());
    EXPECT_FALSE(vacia.HayDocumentos());
    EXPECT_TRUE(vacia.textoCampo(0).isEmpty());
    EXPECT_FALSE(vacia.campo(1)->isEnabled());
    QStringList activos;
    for (QAction* a : vacia.toolFichero->actions())
        if (!a->isSeparator() && a->isEnabled())
            activos << a->objectName();
    EXPECT_EQ(activos, QStringList({"añadir", "ayuda", "salir"}));
    vacia.NuevoDocumento();
    EXPECT_EQ(vacia.textoCampo(24) + vacia.textoCampo(0), QStringLiteral("0000001"));
    EXPECT_TRUE(vacia.campo(1)->isEnabled());
    vacia.CancelarEdicion();
    EXPECT_FALSE(vacia.campo(1)->isEnabled());
}

// The save question before leaving the document is asked for a new
// rectifying invoice and for a changed stored one alike, as the invoice
// windows ask it: No leaves the document, Cancel stays on it.
TEST_F(VentanaRectificativasCompras, TheSaveQuestionIsAskedForANewAndForAChangedDocument)
{
    const QString pregunta = QStringLiteral("La Factura Rectificativa de Compra actual ha sufrido modificaciones. "
                                            "¿Desea guardar los cambios?");
    struct Caso {
        const char* nombre;
        bool nuevo;
        Respuesta respuesta;
        const char* mostrado; // the counter shown afterwards
    };
    const Caso casos[] = {
        {"changed, No", false, Respuesta::No, "00002"},
        {"changed, Cancel", false, Respuesta::Cancelar, "00003"},
        {"new, No", true, Respuesta::No, "00002"},
        {"new, Cancel", true, Respuesta::Cancelar, "00004"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto& v = abrir<ConDerechos<frmFacRectificativasCompras>>(kRectificativasCompra);
        ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
        if (c.nuevo)
            v.NuevoDocumento();
        v.campo(19)->setText(QStringLiteral("Transportes Ruiz"));
        ASSERT_TRUE(c.nuevo ? v.AnadiendoDocumento() : v.DocumentoModificado());
        dialogos().responder(c.respuesta);
        v.IrDocumentoAnterior();
        ASSERT_EQ(dialogos().preguntas().size(), 1u);
        EXPECT_EQ(dialogos().preguntas()[0].texto, pregunta);
        EXPECT_EQ(dialogos().preguntas()[0].titulo, kRectificativasCompra);
        EXPECT_EQ(v.textoCampo(0), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(v.textoCampo(19), c.respuesta == Respuesta::No ? QString() : QStringLiteral("Transportes Ruiz"));
        dialogos().reiniciar();
        ventana.reset();
    }
}

// The list numbers every document with six digits, selects the one shown,
// and shows the row clicked.
TEST_F(VentanaRectificativasCompras, TheListShowsSixDigitNumbersAndOpensTheRowClicked)
{
    auto& v = abrirRectificativas();
    v.IrALista();
    ASSERT_TRUE(v.ListaCargada());
    EXPECT_EQ(titulosLista(v), QStringList({"Num.", "Fecha", "Proveedor", "Su Nº Factura:"}));
    EXPECT_EQ(filasLista(v), QStringList({"000001|01-03-2024|9. Distribuciones Sur|",
                                       "000002|05-03-2024|7. Cosméticos Norte S.L.|",
                                       "000003|12-03-2024|7. Cosméticos Norte S.L.|R-12"}));
    EXPECT_EQ(v.lvLista->currentIndex().row(), 2);
    v.lvLista_ItemClick(0);
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));
    EXPECT_EQ(v.lvLista->currentIndex().row(), 0);
}

// A line takes its article by reference alone: a bar code that the purchase
// invoice window takes is no article here. TINTE is bought from supplier 7
// at 3,50 (its first slot), with discount row 3 of the supplier and table 5
// of the article (12,5 %) and the supplier's surcharge; CERA's discount
// table 12 has no column in the grid: the line is taken without discount and
// the user told why; CAJAS comes 100.000 to a box, and 100.000 boxes are no
// quantity a line may hold.
TEST_F(VentanaRectificativasCompras, LinesAreEnteredByReferenceOnly)
{
    struct Caso {
        const char* codigo;
        bool encontrado;
        QStringList celdas;   // price, discount, VAT, surcharge
        QStringList mensajes; // what the user was told
    };
    const Caso casos[] = {
        {"TINTE", true, {"3,50", "12,50", "21", "5,2"}, {}},
        {"8412345678905", false, {"", "", "", ""}, {"Este Artículo no existe."}},
        {"CERA", true, {"2,00", "0,00", "21", "5,2"},
         {"La tabla de descuento 12 del artículo CERA no existe (van de 0 a 9): la línea queda sin descuento."}},
    };
    auto& v = abrir<ConDerechos<frmFacRectificativasCompras>>(kRectificativasCompra);
    mostrar();
    v.NuevoDocumento();
    ASSERT_TRUE(v.AnadiendoDocumento());
    // A number without series: the next of its own table.
    EXPECT_EQ(v.textoCampo(24) + v.textoCampo(0), QStringLiteral("0000004"));
    v.campo(4)->setText(QStringLiteral("7"));
    v.bdCampo_LostFocus(4);
    dialogos().reiniciar();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        v.lineas().vaciar();
        v.gridArticulos->setCurrentIndex(v.lineas().index(0, 0));
        for (int i = 0; i < c.mensajes.size(); ++i)
            dialogos().responder(Respuesta::Aceptar);
        v.AvanzarColumna = true;
        EXPECT_EQ(v.IntroducirArticuloLinea(QString::fromUtf8(c.codigo)), c.encontrado);
        EXPECT_EQ(QStringList({celda(v, 0, 6), celda(v, 0, 7), celda(v, 0, 9), celda(v, 0, 10)}), c.celdas);
        EXPECT_EQ(dialogos().textos(), c.mensajes);
        dialogos().reiniciar();
    }
    // Boxes beyond what a line holds: said, and the quantity kept.
    v.lineas().vaciar();
    v.gridArticulos->setCurrentIndex(v.lineas().index(0, 0));
    v.AvanzarColumna = true;
    ASSERT_TRUE(v.IntroducirArticuloLinea(QStringLiteral("CAJAS")));
    dialogos().responder(Respuesta::Aceptar, QStringLiteral("100000"));
    dialogos().responder(Respuesta::Aceptar);
    v.gridArticulos->setCurrentIndex(v.lineas().index(0, 5));
    v.PreguntarCajas();
    EXPECT_EQ(dialogos().textos(),
              QStringList({"Introduzca el número de cajas (1 caja = 100000 unidades): ",
                           "100000 cajas de 100000 unidades no es una cantidad válida."}));
    EXPECT_EQ(dialogos().preguntas()[0].titulo, kRectificativasCompra);
    EXPECT_EQ(celda(v, 0, 5), QStringLiteral("1,00"));
    dialogos().reiniciar();
    v.CancelarEdicion();
    ventana.reset();

    // The purchase invoice window takes the bar code.
    auto& factura = abrir<ConDerechos<frmFacCompras>>(kFacturasCompra);
    factura.NuevoDocumento();
    factura.campo(4)->setText(QStringLiteral("7"));
    factura.bdCampo_LostFocus(4);
    factura.gridArticulos->setCurrentIndex(factura.lineas().index(0, 0));
    factura.AvanzarColumna = true;
    EXPECT_TRUE(factura.IntroducirArticuloLinea(QStringLiteral("8412345678905")));
    EXPECT_EQ(celda(factura, 0, 0), QStringLiteral("TINTE"));
    factura.CancelarEdicion();
}

// A rectifying invoice in the supplier's documents tab opens in this window
// on that document; the purchase invoice of the same number opens in its own.
TEST_F(VentanaRectificativasCompras, TheSuppliersDocumentsTabOpensItInThisWindow)
{
    RegistrarVentanasCompras();
    pruebas::PantallaPrincipal pantalla;
    frmProveedores proveedores;
    ASSERT_TRUE(proveedores.buscarYMostrar(QStringLiteral("7")));
    PestanasHistorial& h = *proveedores.historial;
    h.CargarDocumentos();
    const QAbstractItemModel* d = h.lvDocumentos->model();
    struct Caso {
        const char* clase;
        const char* ventana;
    };
    for (const Caso& c : {Caso{"Facturas Rectificativas de Compra", "frmFacRectificativasCompras"},
                          Caso{"Facturas de Compra", "frmFacCompras"}}) {
        SCOPED_TRACE(c.clase);
        int fila = -1;
        for (int f = 0; f < d->rowCount() && fila < 0; ++f)
            if (d->index(f, 0).data().toString() == QString::fromUtf8(c.clase)
                && d->index(f, 1).data().toString() == QStringLiteral("3"))
                fila = f;
        ASSERT_GE(fila, 0);
        h.lvDocumentos->selectRow(fila);
        h.AbrirDocumento();
        QApplication::processEvents();
        QMdiSubWindow* marco = pantalla.area->activeSubWindow();
        ASSERT_NE(marco, nullptr);
        auto* v = qobject_cast<frmFacCompras*>(marco->widget());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->objectName(), QString::fromLatin1(c.ventana));
        EXPECT_EQ(v->NombreDocumento, QString::fromUtf8(c.clase));
        EXPECT_EQ(v->textoCampo(0), QStringLiteral("00003"));
        EXPECT_EQ(v->textoCampo(1), QString::fromLatin1(c.ventana == QLatin1String("frmFacCompras") ? "10-03-2024"
                                                                                                      : "12-03-2024"));
        marco->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(dialogos().textos().isEmpty()) << dialogos().textos().join(QLatin1Char('|')).toStdString();
}

// The purchase menu's command opens it, for a user with the purchases'
// right, on the salon's 1024 × 768 screen: the frame inside the MDI area,
// each page and the list. With BRV_CAPTURAS set, the pictures go into that
// folder.
TEST_F(VentanaRectificativasCompras, ThePurchaseMenuOpensItOnTheSalonScreen)
{
    empresa->baseUsuarios();
    empresa->usuario(QStringLiteral("ana"), QString(), {QStringLiteral("C81")});
    UsuarioActual = QStringLiteral("ana");
    RegistrarVentanasCompras();
    pruebas::PantallaPrincipal pantalla;
    ASSERT_TRUE(EjecutarComando(QStringLiteral("mnuComFacturasRectificativas")))
        << dialogos().textos().join(QLatin1Char('|')).toStdString();
    QApplication::processEvents();
    QMdiSubWindow* marco = pantalla.area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    auto* v = qobject_cast<frmFacRectificativasCompras*>(marco->widget());
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->VentanaCargada());
    EXPECT_EQ(v->textoCampo(0), QStringLiteral("00003"));
    EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry()));
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    const auto foto = [&](const QString& nombre) {
        if (!carpeta.isEmpty())
            pantalla.principal.grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
    };
    foto(QStringLiteral("rectificativa-compra"));
    v->tabFichero->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(v->tabFichero->currentWidget()->rect().contains(v->btnBuscar[10]->geometry()));
    foto(QStringLiteral("rectificativa-compra-pagos"));
    v->IrALista();
    foto(QStringLiteral("rectificativa-compra-lista"));
    v->IrAFicha();
    marco->close();
    QApplication::processEvents();
    EXPECT_TRUE(dialogos().preguntas().empty()) << dialogos().textos().join(QLatin1Char('|')).toStdString();
}

} // namespace
