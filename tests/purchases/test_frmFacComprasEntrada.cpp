// The purchase invoice window while a document is typed, offscreen: the
// payment plan that follows the payment method, the date, the supplier and
// the total (figures by hand: 33,33/33,33/33,34, percentages short of 100,
// the supplier's payment days with 30 February giving 28 and December
// giving January); a new invoice saved with its stock, average and payments
// and deleted again; a document made from delivery notes taking only its
// four header fields; the order of the cell editor's events along a line,
// the discount picker asked for the supplier, several articles from one
// search, what cannot be priced told with its reason, an existing number
// asked about and a series giving its next counter; the window in entry
// on the salon's 1024 × 768 screen; and a payment method that does not
// exist, offered once for a quick add and named once it is saved.

#include "ApoyoCompras.h"
#include "apoyo/PantallaPrincipal.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "masters/ventanas/RegistroMaestros.h"
#include "masters/ventanas/frmFormasPago.h"
#include "platform/settings/Configuracion.h"
#include "purchases/modFacCompras.h"
#include "purchases/ventanas/RegistroCompras.h"
#include "purchases/ventanas/frmFacCompras.h"
#include "ui/EditorCeldaRejilla.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace brv;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The window with every right granted.
class FacComprasConDerechos : public frmFacCompras {
protected:
    bool tienePermiso(const QString&) override { return true; }
};

class EntradaFacCompras : public pruebas::ConDocCompras {
protected:
    void SetUp() override
    {
        ConDocCompras::SetUp();
        selectores_ = SelectoresVentanaDocumento();
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("SerieDefecto"), QStringLiteral("24"));
        EstadoInicialRecibos = QStringLiteral("Pendiente");
        CodigoCajaPagos = 4;
        // Supplier 7 without prompt-payment discount, with its bank.
        empresa->bd().Execute(QStringLiteral("UPDATE [Proveedores] SET [Descuento PP]=0, [Banco]='Banco Norte', "
                                             "[Cuenta]='1234567890' WHERE [Codigo]=7"));
        empresa->insertar(QStringLiteral("Datos Empresa"), {{QStringLiteral("Poblacion"), QStringLiteral("Getxo")}});
        // Payment methods: 6 three thirds at 30, 60 and 90 days; 10 50 % and
        // 30 % at 30 and 60 days; 11 all at once; 12 with no payments.
        formaPago(6, {{30, 33.33}, {60, 33.33}, {90, 33.33}});
        formaPago(10, {{30, 50}, {60, 30}});
        formaPago(11, {{0, 100}});
        formaPago(12, {});
        // PEINE: 7,00 from no supplier slot, no discount table, no VAT,
        // bought 10 at the least; it keeps stock, 10 units at 5,00.
        articulo({"PEINE", "Peine de carbono", 7, 10, {0, 0, 0}, {0, 0, 0}, 0, 4, 0});
        articulo({"TINTE", "Tinte castaño 60 ml", 4.10, 0, {7, 0, 0}, {3.80, 0, 0}, 0, 4, 12});
        empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Precio Medio Compra]=5, [No Actualizar Stock]=False "
                                             "WHERE [Referencia]='PEINE'"));
    }
    void TearDown() override
    {
        ventana.reset();
        SelectoresVentanaDocumento() = selectores_;
        OlvidarVentanas();
        EstadoInicialRecibos.clear();
        CodigoCajaPagos = 0;
        ConDocCompras::TearDown();
    }
    void formaPago(qint32 codigo, const std::vector<std::pair<int, double>>& plazos)
    {
        QVariantMap f{{QStringLiteral("Codigo"), codigo},
                      {QStringLiteral("Nombre"), QStringLiteral("Forma %1").arg(codigo)},
                      {QStringLiteral("Numero Pagos"), int(plazos.size())}};
        for (size_t i = 0; i < plazos.size(); ++i) {
            f.insert(QStringLiteral("Dias Pago %1").arg(i + 1), plazos[i].first);
            f.insert(QStringLiteral("Porcentaje Pago %1").arg(i + 1), plazos[i].second);
        }
        empresa->insertar(QStringLiteral("Formas de Pago"), f);
    }
    static void tecla(int k)
    {
        QWidget* destino = QApplication::focusWidget();
        ASSERT_NE(destino, nullptr);
        QTest::keyClick(destino, Qt::Key(k));
    }
    // A header field typed and left.
    static void teclear(VentanaDocumento& v, int indice, const QString& texto)
    {
        v.campo(indice)->setText(texto);
        v.bdCampo_LostFocus(indice);
    }
    // An article into the current line, as Enter in its editor commits it, and the totals after it.
    static void entrar(VentanaDocumento& v, const QString& codigo)
    {
        v.AvanzarColumna = true;
        ASSERT_TRUE(v.IntroducirArticuloLinea(codigo)) << codigo.toStdString();
        v.CalcularTotalesVentana();
    }
    // The payments listed: due date and amount.
    static QStringList plan(const frmFacCompras& v)
    {
        QStringList r;
        for (int i = 0; i < v.lvPagos->topLevelItemCount(); ++i)
            r << v.lvPagos->topLevelItem(i)->text(1) + QLatin1Char(' ') + v.lvPagos->topLevelItem(i)->text(2);
        return r;
    }
    // The window shown with a new invoice of supplier 7, the grid's first cell current.
    FacComprasConDerechos& nuevaEnPantalla()
    {
        FacComprasConDerechos& v = abrir<FacComprasConDerechos>(kFacturasCompra);
        mostrar();
        v.NuevoDocumento();
        teclear(v, 4, QStringLiteral("7"));
        v.gridArticulos->setFocus();
        v.gridArticulos->setCurrentIndex(v.lineas().index(0, 0));
        QApplication::processEvents();
        return v;
    }
    // The window opened from the menu in the main window for user "ana"
    // (the invoices' rights and `otros`), with a new invoice begun; nullptr
    // when it did not open or the invoice was not begun.
    frmFacCompras* nuevaDesdeMenu(pruebas::PantallaPrincipal& pantalla, QMdiSubWindow*& marco, QStringList otros)
    {
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("ana"), QString(), otros << QStringLiteral("C81") << QStringLiteral("C82"));
        UsuarioActual = QStringLiteral("ana");
        RegistrarVentanasCompras();
        auto* v = pruebas::AbrirDesdeMenu<frmFacCompras>(pantalla, QStringLiteral("frmFacCompras"), kFacturasCompra, marco);
        if (!v)
            return nullptr;
        v->NuevoDocumento();
        EXPECT_TRUE(v->AnadiendoDocumento()) << dialogos().textos().join(QLatin1Char('|')).toStdString();
        return v->AnadiendoDocumento() ? v : nullptr;
    }
    QStringList peine()
    {
        return filas(QStringLiteral("SELECT [Stock], [Precio Medio Compra], [Ultimo Precio Compra] FROM [Articulos] "
                                    "WHERE [Referencia]='PEINE'"));
    }

private:
    SelectoresDocumento selectores_;
};

// A new invoice of 10 PEINE at 7,00 (total 70,00; as 100,00 with 10 more
// at 3,00), the supplier's payment days and the payment method set per case.
TEST_F(EntradaFacCompras, ThePaymentPlanFollowsThePaymentMethodTheDateAndTheSuppliersDays)
{
    struct Caso {
        const char* que;
        const char* fecha;
        int dia1, dia2;
        const char* formaPago;
        QStringList plan;
        const char* suma;
        const char* pendiente;
    };
    const Caso casos[] = {
        // 33,33 % of 100,00 twice, the last 100 - 66,66; 30, 60 and 90 days after 15-03-2024.
        {"three thirds", "15-03-2024", 0, 0, "6", {"14-04-2024 33,33", "14-05-2024 33,33", "13-06-2024 33,34"},
         "100,00", "0,00"},
        // 50 % and 30 %: the last takes the 20 % missing too.
        {"short of 100", "15-03-2024", 0, 0, "10", {"14-04-2024 50,00", "14-05-2024 50,00"}, "100,00", "0,00"},
        {"the 20th, days 5 and 25", "20-03-2024", 5, 25, "11", {"25-03-2024 100,00"}, "100,00", "0,00"},
        {"the 20th, days 5 and 10", "20-03-2024", 5, 10, "11", {"05-04-2024 100,00"}, "100,00", "0,00"},
        {"the 31st of January", "10-01-2024", 31, 0, "11", {"31-01-2024 100,00"}, "100,00", "0,00"},
        {"30 February", "10-02-2025", 30, 0, "11", {"28-02-2025 100,00"}, "100,00", "0,00"},
        {"December to January", "20-12-2024", 5, 0, "11", {"05-01-2025 100,00"}, "100,00", "0,00"},
        {"no payment days", "20-03-2024", 0, 0, "11", {"20-03-2024 100,00"}, "100,00", "0,00"},
        {"no payment method", "15-03-2024", 0, 0, "", {}, "0,00", "100,00"},
        {"a method without payments", "15-03-2024", 0, 0, "12", {}, "0,00", "100,00"},
    };
    FacComprasConDerechos& v = abrir<FacComprasConDerechos>(kFacturasCompra);
    articulo({"CEPILLO", "Cepillo", 3, 10, {0, 0, 0}, {0, 0, 0}, 0, 4, 0});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        empresa->bd().Execute(QStringLiteral("UPDATE [Proveedores] SET [Dia Pago 1]=?, [Dia Pago 2]=? WHERE [Codigo]=7"),
                              {c.dia1, c.dia2});
        v.NuevoDocumento();
        ASSERT_TRUE(v.AnadiendoDocumento());
        teclear(v, 1, QString::fromLatin1(c.fecha));
        teclear(v, 4, QStringLiteral("7"));
        v.gridArticulos->setCurrentIndex(v.lineas().index(0, 0));
        entrar(v, QStringLiteral("PEINE"));
        v.nuevo_articulo();
        entrar(v, QStringLiteral("CEPILLO"));
        teclear(v, 8, QString::fromLatin1(c.formaPago));
        EXPECT_EQ(v.etiImportes[8]->text(), QStringLiteral("100,00"));
        EXPECT_EQ(plan(v), c.plan);
        EXPECT_EQ(v.etiImportes[9]->text(), QString::fromLatin1(c.suma));
        EXPECT_EQ(v.etiImportes[10]->text(), QString::fromLatin1(c.pendiente));
        if (!c.plan.isEmpty()) {
            // The supplier's state and bank, and provisional numbers from the next free one.
            EXPECT_EQ(v.lvPagos->topLevelItem(0)->text(0), QStringLiteral("1"));
            EXPECT_EQ(v.lvPagos->topLevelItem(0)->text(3), QStringLiteral("Pendiente"));
            EXPECT_EQ(v.lvPagos->topLevelItem(0)->text(4), QStringLiteral("Banco Norte"));
        }
        v.CancelarEdicion();
    }
}

// A stored invoice whose date changes while it is modified shows the plan
// of the new date at once; the plan of a supplier's terms replaces a method typed before.
TEST_F(EntradaFacCompras, ThePlanIsRebuiltWhenTheSupplierTheDateOrThePaymentMethodChange)
{
    // Supplier 7's own method: all at 30 days.
    empresa->bd().Execute(QStringLiteral("UPDATE [Formas de Pago] SET [Numero Pagos]=1, [Dias Pago 1]=30, "
                                         "[Porcentaje Pago 1]=100 WHERE [Codigo]=3"));
    documento(kFacturasCompra, 2400001,
              {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-15 00:00:00")},
               {QStringLiteral("Forma de Pago"), 11}},
              {{QStringLiteral("PEINE"), 10, 7, 0, 0}});
    FacComprasConDerechos& v = abrir<FacComprasConDerechos>(kFacturasCompra);
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00001"));
    EXPECT_TRUE(plan(v).isEmpty()); // nothing stored
    teclear(v, 1, QStringLiteral("01-04-2024"));
    ASSERT_TRUE(v.DocumentoModificado());
    EXPECT_EQ(plan(v), QStringList{"01-04-2024 70,00"});
    teclear(v, 8, QStringLiteral("6"));
    EXPECT_EQ(plan(v), (QStringList{"01-05-2024 23,33", "31-05-2024 23,33", "30-06-2024 23,34"}));
    // Leaving the supplier applies its terms: method 3, 30 days.
    teclear(v, 4, QStringLiteral("7"));
    EXPECT_EQ(v.textoCampo(8), QStringLiteral("3"));
    EXPECT_EQ(plan(v), QStringList{"01-05-2024 70,00"});
    v.CancelarEdicion();
    EXPECT_TRUE(plan(v).isEmpty());
}

// 10 PEINE at 7,00 onto 10 at 5,00: stock 20, average 6,00; payments of
// 70,00 in thirds: 23,33, 23,33, 23,34. Deleting gives back stock 10 and the
// average (6 × 20 - 70) / 10 = 5,00; no other purchase of PEINE remains, so
// its last purchase price stays 7,00.
TEST_F(EntradaFacCompras, ANewInvoiceIsSavedWithItsStockAndPaymentsAndDeletedAgain)
{
    FacComprasConDerechos& v = abrir<FacComprasConDerechos>(kFacturasCompra);
    v.NuevoDocumento();
    EXPECT_EQ(v.textoCampo(24) + v.textoCampo(0), QStringLiteral("2400001"));
    teclear(v, 1, QStringLiteral("15-03-2024"));
    teclear(v, 4, QStringLiteral("7"));
    teclear(v, 8, QStringLiteral("6"));
    v.gridArticulos->setCurrentIndex(v.lineas().index(0, 0));
    entrar(v, QStringLiteral("PEINE"));
    ASSERT_TRUE(v.GuardarDocumento());
    EXPECT_FALSE(v.AnadiendoDocumento());
    EXPECT_EQ(peine(), QStringList{"20|6|7"});
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero Pago], [Factura], [Importe], [Caja], [Descripcion] FROM "
                                   "[Pagos a Proveedores] ORDER BY [Numero Pago]")),
              (QStringList{"1|2400001|23.33|4|Pago Factura nº 2400001 del 15-03-2024",
                           "2|2400001|23.33|4|Pago Factura nº 2400001 del 15-03-2024",
                           "3|2400001|23.34|4|Pago Factura nº 2400001 del 15-03-2024"}));
    // The stored payments are shown.
    EXPECT_EQ(plan(v), (QStringList{"14-04-2024 23,33", "14-05-2024 23,33", "13-06-2024 23,34"}));

    dialogos().reiniciar();
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::Si);
    v.EliminarDocumento();
    EXPECT_EQ(dialogos().textos(),
              (QStringList{"Confirma la eliminación  del Factura de Compra\n nº 2400001 de fecha 15-03-2024",
                           "¿Desea eliminar también los pagos de la factura?"}));
    EXPECT_EQ(peine(), QStringList{"10|5|7"});
    EXPECT_TRUE(filas(QStringLiteral("SELECT [Numero Pago] FROM [Pagos a Proveedores]")).isEmpty());
    EXPECT_FALSE(v.HayDocumentos());
}

// A quantity still open in the cell editor when the invoice is saved counts
// in the stored lines and in the payments alike: 10 PEINE at 7,00 typed
// over as 20 make 140,00, paid at once (method 11), and the stock goes
// from 10 to 30.
TEST_F(EntradaFacCompras, AQuantityStillInTheEditorWhenSavingCountsInThePaymentsToo)
{
    FacComprasConDerechos& v = nuevaEnPantalla();
    teclear(v, 1, QStringLiteral("15-03-2024"));
    teclear(v, 8, QStringLiteral("11"));
    entrar(v, QStringLiteral("PEINE"));
    ASSERT_EQ(v.etiImportes[8]->text(), QStringLiteral("70,00"));
    v.gridArticulos->setCurrentIndex(v.lineas().index(0, 5));
    v.gridArticulos->setFocus();
    QTest::keyClick(v.gridArticulos, '2');
    ASSERT_TRUE(v.editorLineas->Abierto());
    QTest::keyClicks(v.txtEdit, QStringLiteral("0"));
    ASSERT_EQ(v.txtEdit->text(), QStringLiteral("20"));
    ASSERT_TRUE(v.GuardarDocumento());
    EXPECT_EQ(filas(QStringLiteral("SELECT [Cantidad] FROM [Lineas Facturas de Compra]")), QStringList{"20"});
    EXPECT_EQ(filas(QStringLiteral("SELECT [Importe] FROM [Pagos a Proveedores]")), QStringList{"140"});
    EXPECT_EQ(filas(QStringLiteral("SELECT [Stock] FROM [Articulos] WHERE [Referencia]='PEINE'")), QStringList{"30"});
}

// Invoice 2400002 registered from delivery note 301: a change of its
// supplier's number, carrier and carriage, and of its notes, is saved as
// those three fields and the payment method only, and the window shows the
// stored document unmodified; with the company's leave the whole is stored.
TEST_F(EntradaFacCompras, ADocumentMadeFromDeliveryNotesTakesOnlyItsFourHeaderFields)
{
    documento(pruebas::kAlbaranesCompra, 301, {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Facturado"), true}},
              {{QStringLiteral("PEINE"), 10, 7, 0, 0}});
    documento(kFacturasCompra, 2400002,
              {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Su Factura"), QStringLiteral("F-1")},
               {QStringLiteral("Observaciones"), QStringLiteral("marzo")}, {QStringLiteral("Tipo Portes"), QStringLiteral("D")}},
              {{QStringLiteral("ALBARAN301"), 0, 0, 0, 0}});
    FacComprasConDerechos& v = abrir<FacComprasConDerechos>(kFacturasCompra);
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00002"));
    v.campo(3)->setText(QStringLiteral("F-900"));
    v.campo(19)->setText(QStringLiteral("Seur"));
    v.comPortes->setCurrentIndex(1);
    qobject_cast<QPlainTextEdit*>(v.bdCampo[5])->setPlainText(QStringLiteral("abril"));
    ASSERT_TRUE(v.DocumentoModificado());
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_TRUE(v.GuardarDocumento());
    EXPECT_EQ(dialogos().textos(), QStringList{"Imposible modificar una factura hecha a partir de albaranes."});
    EXPECT_EQ(filas(QStringLiteral("SELECT [Su Factura], [Transportista], [Tipo Portes], [Observaciones] FROM "
                                   "[Cabecera Facturas de Compra]")),
              QStringList{"F-900|Seur|P|marzo"});
    EXPECT_FALSE(v.DocumentoModificado());
    EXPECT_EQ(v.textoCampo(3), QStringLiteral("F-900"));
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(v.bdCampo[5])->toPlainText(), QStringLiteral("marzo"));
    EXPECT_EQ(peine(), QStringList{"10|5|7"});

    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ModificarFacturasAlbaranes"), QStringLiteral("Si"));
    qobject_cast<QPlainTextEdit*>(v.bdCampo[5])->setPlainText(QStringLiteral("abril"));
    dialogos().reiniciar();
    EXPECT_TRUE(v.GuardarDocumento());
    EXPECT_TRUE(dialogos().textos().isEmpty()) << dialogos().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT [Observaciones] FROM [Cabecera Facturas de Compra]")), QStringList{"abril"});
    // Its reference line stays one and moves no stock; the note stays registered.
    EXPECT_EQ(filas(QStringLiteral("SELECT [Articulo] FROM [Lineas Facturas de Compra]")), QStringList{"ALBARAN301"});
    EXPECT_EQ(peine(), QStringList{"10|5|7"});
    EXPECT_EQ(filas(QStringLiteral("SELECT [Facturado] FROM [Cabecera Albaranes de Compra] WHERE [Numero]=301")),
              QStringList{"true"});
}

// Along a line the editor's events move the current cell as the salon
// types: the code and Enter look it up and go to Cantidad, then Precio,
// Dto., Importe (Enter in the grid), IVA and RE, where Enter stays.
TEST_F(EntradaFacCompras, TheCellEditorsEventsMoveAlongTheLineInOrder)
{
    FacComprasConDerechos& v = nuevaEnPantalla();
    // The first key opens the editor on it; the rest are typed in the editor.
    QTest::keyClick(v.gridArticulos, 'P');
    ASSERT_TRUE(v.editorLineas->Abierto());
    QTest::keyClicks(v.txtEdit, QStringLiteral("EINE"));
    EXPECT_EQ(v.txtEdit->text(), QStringLiteral("PEINE"));
    std::vector<int> columnas;
    tecla(Qt::Key_Return);
    columnas.push_back(v.gridArticulos->currentIndex().column());
    EXPECT_EQ(v.lineas().index(0, 1).data().toString(), QStringLiteral("Peine de carbono"));
    for (int i = 0; i < 6; ++i) {
        tecla(Qt::Key_Return); // opens the editor on the cell (or moves on from Importe)
        if (v.editorLineas->Abierto())
            tecla(Qt::Key_Return); // confirms it
        columnas.push_back(v.gridArticulos->currentIndex().column());
    }
    EXPECT_EQ(columnas, (std::vector<int>{5, 6, 7, 8, 9, 10, 10}));
    // Escape in the editor drops what was typed.
    v.gridArticulos->setCurrentIndex(v.lineas().index(0, 5));
    v.gridArticulos->setFocus();
    QTest::keyClicks(v.gridArticulos, QStringLiteral("3"));
    ASSERT_TRUE(v.editorLineas->Abierto());
    tecla(Qt::Key_Escape);
    EXPECT_EQ(v.lineas().index(0, 5).data().toString(), QStringLiteral("10,00"));
    EXPECT_EQ(v.etiImportes[8]->text(), QStringLiteral("70,00"));
    v.CancelarEdicion();
}

// F4 on Dto. asks the discount picker for the line's article and the
// document's supplier, as a supplier; F4 on the code takes several articles
// from one search, the current line and new lines below it.
TEST_F(EntradaFacCompras, ThePickerIsAskedForTheSupplierAndOneSearchGivesSeveralLines)
{
    struct Pedido {
        int modelo;
        QString referencia;
        qint32 codigo;
        bool proveedor;
    };
    std::vector<Pedido> pedidos;
    SelectoresVentanaDocumento().tarifa = [&pedidos](QWidget*, int modelo, const QString& referencia, qint32 codigo,
                                                     bool proveedor) -> std::optional<QString> {
        pedidos.push_back({modelo, referencia, codigo, proveedor});
        return QStringLiteral("7,5");
    };
    SelectoresVentanaDocumento().articulos = [](QWidget*) -> std::optional<QStringList> {
        return QStringList{QStringLiteral("TINTE"), QStringLiteral("PEINE")};
    };
    FacComprasConDerechos& v = nuevaEnPantalla();
    tecla(Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(rejilla(v),
              (QStringList{"TINTE|Tinte castaño 60 ml|1,00|3,80|3,80", "PEINE|Peine de carbono|10,00|7,00|70,00"}));
    v.gridArticulos->setFocus();
    v.gridArticulos->setCurrentIndex(v.lineas().index(0, 7));
    tecla(Qt::Key_F4);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].modelo, 2);
    EXPECT_EQ(pedidos[0].referencia, QStringLiteral("TINTE"));
    EXPECT_EQ(pedidos[0].codigo, 7);
    EXPECT_TRUE(pedidos[0].proveedor);
    EXPECT_EQ(v.txtEdit->text(), QStringLiteral("7,5"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(v.lineas().index(0, 7).data().toString(), QStringLiteral("7,50"));
    v.CancelarEdicion();
}

// What cannot be priced is told with its reason and the line is left
// empty or undiscounted; nothing stops the window: an article whose tax type
// does not exist, a supplier's or an article's discount table outside 0 to 9.
TEST_F(EntradaFacCompras, WhatCannotBePricedIsToldWithItsReason)
{
    articulo({"LACA", "Laca fuerte", 3, 0, {0, 0, 0}, {0, 0, 0}, 0, 9, 0});
    articulo({"GEL", "Gel fijador", 2, 0, {0, 0, 0}, {0, 0, 0}, 12, 4, 0});
    articulo({"CERA", "Cera mate", 2, 0, {0, 0, 0}, {0, 0, 0}, 5, 4, 0});
    struct Caso {
        const char* codigo;
        qint32 tablaProveedor;
        bool rellena;
        const char* mensaje; // the start of what is told
        const char* descuento;
    };
    const Caso casos[] = {
        {"LACA", 3, false, "El artículo LACA no tiene un tipo de impuesto válido (9)", ""},
        {"GEL", 3, true, "La tabla de descuento 12 del artículo GEL no existe (van de 0 a 9)", "0,00"},
        {"CERA", 15, true, "La tabla de descuento 15 del proveedor no existe (van de 0 a 9)", "0,00"},
        // Supplier row 3 and article column 5: 12,50 from the grid.
        {"CERA", 3, true, nullptr, "12,50"},
    };
    FacComprasConDerechos& v = abrir<FacComprasConDerechos>(kFacturasCompra);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        empresa->bd().Execute(QStringLiteral("UPDATE [Proveedores] SET [Tabla Descuento]=? WHERE [Codigo]=7"),
                              {c.tablaProveedor});
        v.NuevoDocumento();
        teclear(v, 4, QStringLiteral("7"));
        v.gridArticulos->setCurrentIndex(v.lineas().index(0, 0));
        dialogos().reiniciar();
        if (c.mensaje)
            dialogos().responder(Respuesta::Aceptar);
        v.AvanzarColumna = true;
        EXPECT_EQ(v.IntroducirArticuloLinea(QString::fromLatin1(c.codigo)), c.rellena);
        if (c.mensaje) {
            ASSERT_EQ(dialogos().textos().size(), 1);
            EXPECT_TRUE(dialogos().textos()[0].startsWith(QString::fromUtf8(c.mensaje)))
                << dialogos().textos()[0].toStdString();
        } else {
            EXPECT_TRUE(dialogos().textos().isEmpty());
        }
        EXPECT_EQ(v.lineas().index(0, 7).data().toString(), QString::fromLatin1(c.descuento));
        v.CancelarEdicion();
    }
}

// Typing the number of a stored invoice while adding asks before showing it;
// the series typed gives its next counter.
TEST_F(EntradaFacCompras, AnExistingNumberTypedAsksAndASeriesGivesItsNextCounter)
{
    documento(kFacturasCompra, 2400017, {{QStringLiteral("Proveedor"), 7}}, {{QStringLiteral("PEINE"), 1, 7, 0, 0}});
    FacComprasConDerechos& v = abrir<FacComprasConDerechos>(kFacturasCompra);
    for (const Respuesta r : {Respuesta::No, Respuesta::Si}) {
        v.NuevoDocumento();
        EXPECT_EQ(v.textoCampo(0), QStringLiteral("00018"));
        dialogos().reiniciar();
        dialogos().responder(r);
        teclear(v, 0, QStringLiteral("17"));
        ASSERT_EQ(dialogos().textos().size(), 1);
        EXPECT_EQ(v.AnadiendoDocumento(), r == Respuesta::No);
        if (v.AnadiendoDocumento())
            v.CancelarEdicion();
    }
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00017"));
    EXPECT_EQ(v.textoCampo(4), QStringLiteral("7"));
    // Another series gives its own next counter, shown with two digits.
    v.NuevoDocumento();
    teclear(v, 24, QStringLiteral("7"));
    EXPECT_EQ(v.textoCampo(24), QStringLiteral("07"));
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));
    v.CancelarEdicion();
}

// The window in entry, as the menu opens it on the salon's 1024 × 768
// screen: a new invoice with a line in the editor and its plan. With
// BRV_CAPTURAS set, the pictures go into that folder.
TEST_F(EntradaFacCompras, TheWindowInEntryFitsTheSalonScreen)
{
    pruebas::PantallaPrincipal pantalla;
    QMdiSubWindow* marco = nullptr;
    frmFacCompras* v = nuevaDesdeMenu(pantalla, marco, {});
    ASSERT_NE(v, nullptr);
    teclear(*v, 1, QStringLiteral("15-03-2024"));
    teclear(*v, 4, QStringLiteral("7"));
    teclear(*v, 8, QStringLiteral("6"));
    v->gridArticulos->setCurrentIndex(v->lineas().index(0, 0));
    entrar(*v, QStringLiteral("PEINE"));
    v->gridArticulos->setFocus();
    v->EditarCeldaRejilla(32);
    QApplication::processEvents();
    EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry()));
    // The editor lies over its cell, inside the grid.
    EXPECT_TRUE(v->gridArticulos->viewport()->rect().contains(
        v->gridArticulos->viewport()->mapFromGlobal(v->txtEdit->mapToGlobal(v->txtEdit->rect().center()))));
    // The amounts show whole.
    for (int i : {8, 9, 10})
        EXPECT_GE(v->etiImportes[size_t(i)]->width(),
                  v->etiImportes[size_t(i)]->fontMetrics().horizontalAdvance(v->etiImportes[size_t(i)]->text()));
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    if (!carpeta.isEmpty())
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("factura-compra-entrada.png")));
    v->tabFichero->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(v->lvPagos->topLevelItemCount(), 3);
    if (!carpeta.isEmpty())
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("factura-compra-entrada-pagos.png")));
    v->CancelarEdicion();
    marco->close();
    QApplication::processEvents();
    UsuarioActual.clear();
}

// Tab out of "Forma Pago" holding a code that does not exist: asked once,
// "Sí" opens one "Formas de Pago" window adding code 1, and once that is
// saved (closing itself) the focus is back on the field, whose leaving
// shows the new method's name.
TEST_F(EntradaFacCompras, AMissingPaymentMethodIsOfferedOnceAndNamedOnceAdded)
{
    RegistrarVentanasMaestros();
    pruebas::PantallaPrincipal pantalla;
    QMdiSubWindow* marco = nullptr;
    frmFacCompras* v = nuevaDesdeMenu(pantalla, marco, {QStringLiteral("C51"), QStringLiteral("C52"), QStringLiteral("C53")});
    ASSERT_NE(v, nullptr);
    teclear(*v, 4, QStringLiteral("7"));
    const pruebas::AltaRapidaCampo r =
        pruebas::AltaRapidaDesdeCampo(pantalla, *v, 8, QStringLiteral("1"), [](VentanaFichero& alta) {
            EXPECT_TRUE(qobject_cast<frmFormasPago*>(&alta));
            alta.campo(1)->setText(QStringLiteral("0"));
            alta.campo(2)->setText(QStringLiteral("Transferencia"));
        });
    EXPECT_EQ(r.preguntas, QStringList{"El código 1 no existe.\n¿Desea darlo de alta?"});
    EXPECT_EQ(r.ventanas, 1);
    EXPECT_EQ(r.codigoAlta, QStringLiteral("1"));
    EXPECT_TRUE(r.focoDeVuelta);
    EXPECT_EQ(r.nombre, QStringLiteral("Transferencia"));
    v->CancelarEdicion();
    marco->close();
    QApplication::processEvents();
    UsuarioActual.clear();
}

} // namespace
