// The sales document window at work, offscreen: adding a delivery note
// with its customer and lines and saving it with stock and snapshot; the
// number of a new document; what a save refuses (fields, rights, an
// invoiced note); deleting; refreshing, searching and printing; a quote
// converted step by step into an invoice; re-pricing; the header fields'
// fill from the customer; and the line grid's keys, editor and entry.

#include "ApoyoVentas.h"

#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/ModUsuarios.h"
#include "platform/settings/Configuracion.h"
#include "printing/ImprimirDocumento.h"
#include "sales/modDocVentas.h"
#include "schema/Pasos.h"
#include "ui/EditorCeldaRejilla.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QAction>

#include <gtest/gtest.h>

using namespace brv;

namespace {

const QString kPresupuestos = QStringLiteral("Presupuestos de Venta");
const QString kPedidos = QStringLiteral("Pedidos de Clientes");
const QString kAlbaranes = QStringLiteral("Albaranes de Venta");

// The window with the rights a test takes away.
class DocVentasDerechos : public frmDocVentas {
public:
    QSet<QString> sinDerecho;

protected:
    bool tienePermiso(const QString& codigo) override { return !sinDerecho.contains(codigo); }
};

class EdicionDocVentas : public pruebas::ConDocVentas {
protected:
    void SetUp() override
    {
        ConDocVentas::SetUp();
        selectores_ = SelectoresVentanaDocumento();
        FijarReloj(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        UsuarioActual = QStringLiteral("Marta");
        ASSERT_TRUE(crearHistoricoLey());
        empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
        empresa->bd().Transaccion([this] { llenar(); });
    }
    void TearDown() override
    {
        ventana.reset();
        SelectoresVentanaDocumento() = selectores_;
        RegistrarImpresorDocumentos({});
        FijarReloj(QDateTime());
        AvisarRiesgo = false;
        ConDocVentas::TearDown();
    }
    void llenar()
    {
        // PVP n of CHAMPU is 10 × n, of LACA 3 × n, of TINTE 5 × n.
        articulo("CHAMPU", "Champú de avena", 10, 1, 5);
        articulo("LACA", "Laca fuerte", 3, 2, 5);
        articulo("TINTE", "Tinte castaño", 5, 1, 0);
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Tabla Descuentos]"));
        empresa->insertar(QStringLiteral("Tabla Descuentos"), {{"C35", 12.5}});
        empresa->bd().Execute(QStringLiteral("UPDATE [Representantes] SET [Comision]=10, [Aplicar Comision]='Base Imponible' "
                                             "WHERE [Codigo]=3"));
        empresa->insertar(QStringLiteral("Clientes"),
                          {{"Codigo", 2}, {"Razon Social", "Salón Norte S.C."}, {"Domicilio", "Calle Sol 4"},
                           {"Domicilio Envio", "Almacén, nave 2"}, {"Codigo Postal", 48001}, {"Codigo Postal Envio", 0},
                           {"Poblacion", "Bilbao"}, {"Poblacion Envio", ""}, {"Provincia", "Bizkaia"}, {"Pais", "España"},
                           {"Telefono 1", "944111222"}, {"Portes", "P"}, {"Tabla Descuento", 3}, {"Impuestos", "R"},
                           {"Tarifa", 3}, {"Descuento PP", 2}, {"Representante", 3}, {"Forma de Pago", 2},
                           {"Aviso", "Paga a 30 días"}, {"Riesgo", 50}});
    }
    void articulo(const char* ref, const char* descripcion, double base, int tipo, int clase)
    {
        QVariantMap a = {{"Referencia", QString::fromLatin1(ref)},
                         {"Descripcion", QString::fromUtf8(descripcion)},
                         {"Tipo Impuesto", tipo},
                         {"Tabla Descuento", clase},
                         {"Stock", 100},
                         {"Stock Minimo", 0},
                         {"No Actualizar Stock", false}};
        for (int n = 1; n <= 9; ++n)
            a.insert(QStringLiteral("PVP %1").arg(n), base * n);
        empresa->insertar(QStringLiteral("Articulos"), a);
    }
    DocVentasDerechos& abrirDoc(const QString& clase) { return abrir<DocVentasDerechos>(clase); }
    // An article into the current line, as Enter in its editor commits it.
    static void entrar(frmDocVentas& v, const QString& codigo)
    {
        v.AvanzarColumna = true;
        ASSERT_TRUE(v.IntroducirArticuloLinea(codigo)) << codigo.toStdString();
    }
    static void cantidad(frmDocVentas& v, int fila, const QString& texto)
    {
        v.lineas().setData(v.lineas().index(fila, 5), texto);
    }
    double stock(const char* ref)
    {
        const QStringList f = filas(QStringLiteral("SELECT [Stock] FROM [Articulos] WHERE [Referencia]='%1'").arg(QLatin1String(ref)));
        return f.isEmpty() ? -1 : f.front().toDouble();
    }
    // The stored lines of a document: article, quantity, price, discount, VAT, surcharge.
    QStringList lineasGuardadas(const QString& clase, qint32 numero)
    {
        return filas(QStringLiteral("SELECT [Linea], [Articulo], [Cantidad], [Precio], [Descuento], [IVA], [RE] FROM "
                                    "[Lineas %1] WHERE [Numero]=%2 ORDER BY [Linea]")
                         .arg(clase)
                         .arg(numero));
    }
    void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* destino = QApplication::focusWidget() ? QApplication::focusWidget() : ventana.get();
        QTest::keyClick(destino, Qt::Key(k), m);
    }
    // Each key to the control that has the focus then (the first opens the editor).
    void teclear(const QString& texto)
    {
        for (const QChar c : texto)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

private:
    SelectoresDocumento selectores_;
};

TEST_F(EdicionDocVentas, ANewDeliveryNoteTakesItsCustomerAndLinesAndIsStoredWithStockAndSnapshot)
{
    DocVentasDerechos& v = abrirDoc(kAlbaranes);
    ASSERT_FALSE(v.HayDocumentos());
    v.IrALista(); // the list, loaded empty, follows the save
    v.IrAFicha();
    v.NuevoDocumento();
    // An empty kind without a default series takes the year's two digits.
    EXPECT_TRUE(v.AnadiendoDocumento());
    EXPECT_EQ(v.textoCampo(24), QStringLiteral("24"));
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));
    EXPECT_EQ(v.textoCampo(1), QStringLiteral("05-03-2024"));
    EXPECT_TRUE(v.campo(0)->isEnabled());
    EXPECT_TRUE(v.gridArticulos->isEnabled());

    // The customer: its notice, then its shipping address field by field,
    // carriage, terms, prompt-payment discount, agent with commission, payment.
    v.campo(4)->setText(QStringLiteral("2"));
    dialogos().responder(Respuesta::Aceptar);
    v.bdCampo_LostFocus(4);
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QStringLiteral("AVISO: Paga a 30 días"));
    EXPECT_EQ(dialogos().preguntas()[0].titulo, QStringLiteral("Cliente 2. Salón Norte S.C."));
    QStringList cabecera;
    for (int i : {11, 12, 13, 14, 15, 16, 17, 20, 6, 7, 8})
        cabecera << v.textoCampo(i);
    EXPECT_EQ(cabecera, QStringList({"Salón Norte S.C.", "Almacén, nave 2", "48001", "Bilbao", "Bizkaia", "España",
                                     "944111222", "2,00", "3", "10,00", "2"}));
    EXPECT_EQ(v.etiNombre[6]->text(), QStringLiteral("Luis Ortega"));
    EXPECT_EQ(v.etiNombre[8]->text(), QStringLiteral("Contado"));
    EXPECT_EQ(v.comPortes->currentText(), QStringLiteral("Pagados"));
    EXPECT_EQ(v.comAplicar->currentText(), QStringLiteral("Base Imponible"));
    EXPECT_EQ(v.TarifaCliente, 3);
    EXPECT_EQ(v.TablaDescuentoCliente, 3);
    EXPECT_EQ(v.RegimenImpuestosCliente, QStringLiteral("R"));

    // Lines priced for that customer: rate 3, discount C35, VAT with surcharge.
    entrar(v, QStringLiteral("CHAMPU"));
    EXPECT_EQ(v.gridArticulos->currentIndex().column(), 5); // the entry ends on the quantity
    cantidad(v, 0, QStringLiteral("4"));
    v.nuevo_articulo();
    entrar(v, QStringLiteral("LACA"));
    v.nuevo_articulo(); // a blank line is no line: it is not stored
    v.CalcularTotalesVentana();
    // 4 × 30 and 1 × 9, less 12.5 %: 105 and 7.875; less 2 % prompt payment
    // on 112.875: 110.62; VAT 21 % of 102.9 and 10 % of 7.7175; surcharge.
    EXPECT_EQ(v.lineas().index(0, 8).data().toString(), QStringLiteral("105,00"));

    ASSERT_TRUE(v.GuardarDocumento());
    EXPECT_FALSE(v.AnadiendoDocumento());
    EXPECT_FALSE(v.DocumentoModificado());
    EXPECT_TRUE(v.HayDocumentos());
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));
    EXPECT_EQ(v.lineas().rowCount(), 2);
    EXPECT_FALSE(v.campo(0)->isEnabled());
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero], [Cliente], [Moneda], [Tipo Portes], [Descuento PP], [Representante], "
                                   "[Comision], [Aplicar Comision], [Forma de Pago], [Domicilio], [Codigo Postal], "
                                   "[Facturado] FROM [Cabecera Albaranes de Venta]")),
              QStringList({"2400001|2|2|P|2|3|10|Base Imponible|2|Almacén, nave 2|48001|false"}));
    EXPECT_EQ(lineasGuardadas(kAlbaranes, 2400001), QStringList({"1|CHAMPU|4|30|12.5|21|5.2", "2|LACA|1|9|12.5|10|1.4"}));
    EXPECT_EQ(stock("CHAMPU"), 96);
    EXPECT_EQ(stock("LACA"), 99);
    EXPECT_EQ(filas(QStringLiteral("SELECT [TipoDocumento], [Numero], [accion], [Usuario] FROM [Historico_Cabecera]")),
              QStringList({"Albaranes de Venta|2400001|Creada|Marta"}));
    ASSERT_EQ(v.modeloLista().rowCount(), 1);
    EXPECT_EQ(v.modeloLista().texto(0, 0), QStringLiteral("2400001"));
    EXPECT_EQ(v.modeloLista().texto(0, 2), QStringLiteral("2. Salón Norte S.C."));

    // Saved again unchanged: nothing is written, no snapshot.
    EXPECT_TRUE(v.GuardarDocumento());
    EXPECT_EQ(filas(QStringLiteral("SELECT Count(*) FROM [Historico_Cabecera]")), QStringList({"1"}));
    // A change: the stock follows the new quantity, the list row the new address.
    cantidad(v, 0, QStringLiteral("1"));
    v.campo(12)->setText(QStringLiteral("Muelle 3"));
    EXPECT_TRUE(v.DocumentoModificado());
    ASSERT_TRUE(v.GuardarDocumento());
    EXPECT_EQ(stock("CHAMPU"), 99);
    EXPECT_EQ(v.modeloLista().texto(0, 3), QStringLiteral("Muelle 3"));
    EXPECT_EQ(filas(QStringLiteral("SELECT [accion] FROM [Historico_Cabecera] ORDER BY [ID]")),
              QStringList({"Creada", "Modificacion"}));
}

TEST_F(EdicionDocVentas, TheNumberOfANewDocument)
{
    documento(kPresupuestos, 2600001, {{QStringLiteral("Cliente"), 1}}, {});
    documento(kPresupuestos, 2600042, {{QStringLiteral("Cliente"), 1}}, {});
    DocVentasDerechos& v = abrirDoc(kPresupuestos);
    v.NuevoDocumento();
    // The series of the document shown, its next counter.
    EXPECT_EQ(v.textoCampo(24), QStringLiteral("26"));
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00043"));
    v.campo(4)->setText(QStringLiteral("1"));

    // A counter of an existing document (typed short, it is the series' own):
    // the user is asked before the entry is dropped.
    v.campo(0)->setText(QStringLiteral("1"));
    dialogos().responder(Respuesta::No);
    v.bdCampo_LostFocus(0);
    EXPECT_EQ(dialogos().textos(), QStringList({"Ya existe un Presupuesto de Venta con número 2600001.\n¿Desea mostrarlo? "
                                                "Se abandonará el Presupuesto de Venta que se está añadiendo."}));
    EXPECT_TRUE(v.AnadiendoDocumento());
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));
    // Saving it anyway: refused, and the next counter offered.
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(v.GuardarDocumento());
    EXPECT_EQ(dialogos().textos(), QStringList({"Este número ya existe."}));
    EXPECT_TRUE(v.AnadiendoDocumento());
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00043"));
    ASSERT_TRUE(v.GuardarDocumento());
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00043"));
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero] FROM [Cabecera Presupuestos de Venta] ORDER BY [Numero]")),
              QStringList({"2600001", "2600042", "2600043"}));

    // Leaving the series renumbers a new document; Yes to an existing counter shows it.
    v.NuevoDocumento();
    v.campo(24)->setText(QStringLiteral("5"));
    v.bdCampo_LostFocus(24);
    EXPECT_EQ(v.textoCampo(24), QStringLiteral("05"));
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));
    v.campo(24)->setText(QStringLiteral("26"));
    v.campo(0)->setText(QStringLiteral("00042"));
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Si);
    v.bdCampo_LostFocus(0);
    EXPECT_FALSE(v.AnadiendoDocumento());
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00042"));
    // The series of a stored document is not touched by leaving it.
    v.bdCampo_LostFocus(24);
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00042"));
}

TEST_F(EdicionDocVentas, ASaveRefusedKeepsTheEdit)
{
    documento(kPresupuestos, 2400001, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Domicilio"), QStringLiteral("Calle 1")}},
              {{QStringLiteral("CHAMPU"), 1, 10}});
    DocVentasDerechos& v = abrirDoc(kPresupuestos);
    struct Caso {
        const char* nombre;
        std::function<void(DocVentasDerechos&)> preparar;
        QString mensaje;
    };
    const Caso casos[] = {
        {"no customer", [](DocVentasDerechos& w) { w.campo(4)->clear(); }, "Cliente:. Campo a rellenar obligatorio."},
        {"no date", [](DocVentasDerechos& w) { w.campo(1)->clear(); }, "Fecha:. Campo a rellenar obligatorio."},
        {"no right", [](DocVentasDerechos& w) { w.sinDerecho = {QStringLiteral("C73")}; },
         "El usuario actual Marta no tiene acceso a esta opción."},
        {"a quantity past its bound",
         [](DocVentasDerechos& w) { w.lineas().fijarValor(0, 5, 5e6); }, "La cantidad de la línea 1 no es válida."},
        {"expenses past their bound", [](DocVentasDerechos& w) { w.campo(21)->setText(QStringLiteral("99999999999")); },
         "El campo «Gastos» no es válido."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        v.CancelarEdicion();
        v.sinDerecho.clear();
        v.campo(12)->setText(QStringLiteral("Otra"));
        c.preparar(v);
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(v.GuardarDocumento());
        EXPECT_EQ(dialogos().textos(), QStringList({c.mensaje}));
        EXPECT_TRUE(v.DocumentoModificado());
        EXPECT_EQ(v.textoCampo(12), QStringLiteral("Otra"));
        EXPECT_EQ(filas(QStringLiteral("SELECT [Domicilio] FROM [Cabecera Presupuestos de Venta]")), QStringList({"Calle 1"}));
    }
    // Without the right to add, no new document is started.
    v.CancelarEdicion();
    v.sinDerecho = {QStringLiteral("C72")};
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    v.NuevoDocumento();
    EXPECT_FALSE(v.AnadiendoDocumento());
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));
}

TEST_F(EdicionDocVentas, AnInvoicedDeliveryNoteIsRefusedUntilItsBoxIsUntickedUnlessAnInvoiceNamesIt)
{
    // Note 1 marked invoiced; note 2 marked and named by invoice 12.
    for (qint32 n : {2400001, 2400002})
        documento(kAlbaranes, n, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Facturado"), true}},
                  {{QStringLiteral("CHAMPU"), 1, 10}});
    documento(QStringLiteral("Facturas de Venta"), 12, {{QStringLiteral("Cliente"), 1}},
              {{QStringLiteral("ALBARAN2400002"), 0, 0}});
    DocVentasDerechos& v = abrirDoc(kAlbaranes);
    v.IrPrimerDocumento();
    ASSERT_TRUE(v.chkFacturado->isChecked());
    v.campo(12)->setText(QStringLiteral("Otra"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(v.GuardarDocumento());
    EXPECT_EQ(dialogos().textos(), QStringList({"Imposible modificar un albarán ya facturado."}));
    // Unticked: the user's way out, stored as not invoiced.
    v.chkFacturado->click();
    EXPECT_FALSE(v.chkFacturado->isChecked());
    ASSERT_TRUE(v.GuardarDocumento());
    EXPECT_EQ(filas(QStringLiteral("SELECT [Facturado], [Domicilio] FROM [Cabecera Albaranes de Venta] WHERE [Numero]=2400001")),
              QStringList({"false|Otra"}));

    // Note 2: its box stays ticked, and save, delete and invoicing refuse it.
    v.IrUltimoDocumento();
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    v.chkFacturado->click();
    EXPECT_TRUE(v.chkFacturado->isChecked());
    EXPECT_EQ(dialogos().textos(), QStringList({"No se puede desmarcar: el albarán está en Facturas de Venta nº 12."}));
    EXPECT_FALSE(v.DocumentoModificado());
    const QString enFactura = QStringLiteral("\nEstá en Facturas de Venta nº 12.");
    dialogos().reiniciar();
    for (int i = 0; i < 3; ++i)
        dialogos().responder(Respuesta::Aceptar);
    v.EliminarDocumento();
    v.comConvertir->setCurrentIndex(0);
    v.btnConvertir_Click();
    v.campo(12)->setText(QStringLiteral("Otra"));
    EXPECT_FALSE(v.GuardarDocumento());
    EXPECT_EQ(dialogos().textos(), QStringList({"Imposible eliminar un albarán ya facturado." + enFactura,
                                                "Imposible facturar un albarán ya facturado." + enFactura,
                                                "Imposible modificar un albarán ya facturado." + enFactura}));
    EXPECT_EQ(filas(QStringLiteral("SELECT Count(*) FROM [Cabecera Albaranes de Venta]")), QStringList({"2"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT Count(*) FROM [Cabecera Facturas de Venta]")), QStringList({"1"}));
    dialogos().reiniciar();
}

TEST_F(EdicionDocVentas, DeletingGivesTheStockBackAndShowsTheDocumentBefore)
{
    for (int n = 1; n <= 3; ++n) {
        DocumentoAEscribir d;
        d.clase = kAlbaranes;
        d.numero = 2400000 + n;
        d.nuevo = true;
        d.cabecera = {{QStringLiteral("Fecha"), QDateTime(QDate(2024, 3, 5), QTime())}, {QStringLiteral("Cliente"), 1}};
        d.lineas = {{{QStringLiteral("Articulo"), QStringLiteral("CHAMPU")}, {QStringLiteral("Cantidad"), double(n)}}};
        EscribirDocumentoEnBase(empresa->bd(), d, EscrituraDocVentas(kAlbaranes));
    }
    ASSERT_EQ(stock("CHAMPU"), 94);
    DocVentasDerechos& v = abrirDoc(kAlbaranes);
    v.IrDocumentoAnterior();
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00002"));

    // Without the right, or answering No: nothing goes.
    v.sinDerecho = {QStringLiteral("C74")};
    dialogos().responder(Respuesta::Aceptar);
    v.EliminarDocumento();
    v.sinDerecho.clear();
    dialogos().responder(Respuesta::No);
    v.EliminarDocumento();
    EXPECT_EQ(dialogos().textos(), QStringList({"El usuario actual Marta no tiene acceso a esta opción.",
                                                "Confirma la eliminación  del Albaran de Venta\n nº 2400002 de fecha 05-03-2024"}));
    EXPECT_EQ(stock("CHAMPU"), 94);

    const struct {
        const char* ir;
        const char* despues; // the counter shown afterwards; "" for an empty window
        double stock;
    } pasos[] = {{"", "00001", 96}, {"primero", "00003", 97}, {"", "", 100}};
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.despues);
        if (QLatin1String(p.ir) == QLatin1String("primero"))
            v.IrPrimerDocumento();
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Si);
        v.EliminarDocumento();
        EXPECT_EQ(v.textoCampo(0), QString::fromLatin1(p.despues));
        EXPECT_EQ(stock("CHAMPU"), p.stock);
    }
    EXPECT_FALSE(v.HayDocumentos());
    EXPECT_FALSE(v.gridArticulos->isEnabled());
    EXPECT_TRUE(filas(QStringLiteral("SELECT [Numero] FROM [Lineas Albaranes de Venta]")).isEmpty());
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero] FROM [Historico_Cabecera] WHERE [accion]='Eliminada' ORDER BY [ID]")),
              QStringList({"2400002", "2400001", "2400003"}));
}

TEST_F(EdicionDocVentas, RefreshSearchAndPrint)
{
    for (int n = 1; n <= 3; ++n)
        documento(kPresupuestos, 2400000 + n,
                  {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Domicilio"), QStringLiteral("Calle %1").arg(n)}}, {});
    empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                      {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Descripcion"), QStringLiteral("Presupuesto A4")},
                       {QStringLiteral("Fichero"), kPresupuestos}});
    DocVentasDerechos& v = abrirDoc(kPresupuestos);
    // Another workstation's document is reached after a refresh.
    documento(kPresupuestos, 2400004, {{QStringLiteral("Cliente"), 1}}, {});
    v.RefrescarDocumento();
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00003"));
    v.IrUltimoDocumento();
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00004"));
    // A new document dropped by a No: the first stored at or after its number, else the first.
    v.NuevoDocumento();
    dialogos().responder(Respuesta::No);
    v.RefrescarDocumento();
    EXPECT_FALSE(v.AnadiendoDocumento());
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));

    // The search over the header table by its first two columns.
    QStringList pedidas;
    std::optional<QString> respuesta = QStringLiteral("2400002");
    SelectoresVentanaDocumento().documento = [&](QWidget*, const QString& tabla, const QString& c1, const QString& c2) {
        pedidas << tabla + QLatin1Char('|') + c1 + QLatin1Char('|') + c2;
        return respuesta;
    };
    v.BuscarDocumento();
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00002"));
    respuesta.reset();
    v.BuscarDocumento();
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00002"));
    EXPECT_EQ(pedidas, QStringList({"Cabecera Presupuestos de Venta|Numero|Fecha",
                                    "Cabecera Presupuestos de Venta|Numero|Fecha"}));

    // Printing hands the print dialog the table, the format and the number.
    std::vector<PeticionImpresionDocumento> impresas;
    RegistrarImpresorDocumentos([&](const PeticionImpresionDocumento& p) { impresas.push_back(p); });
    v.ejecutarBoton(QStringLiteral("imprimir"));
    ASSERT_EQ(impresas.size(), 1u);
    EXPECT_EQ(impresas[0].tabla, QStringLiteral("Cabecera Presupuestos de Venta"));
    EXPECT_EQ(impresas[0].CodigoFormato, 3);
    EXPECT_EQ(impresas[0].CodigoRegistro, QStringLiteral("2400002"));
    EXPECT_EQ(impresas[0].etiFormato2, QStringLiteral("3 - Presupuesto A4"));
    // A changed document asks first; after No the stored one is shown and printed.
    v.campo(12)->setText(QStringLiteral("Sin guardar"));
    dialogos().responder(Respuesta::No);
    v.ImprimirDocumentoVentana(QStringLiteral("3 - Presupuesto A4"));
    EXPECT_EQ(impresas.size(), 2u);
    EXPECT_EQ(v.textoCampo(12), QStringLiteral("Calle 2"));
    EXPECT_FALSE(v.DocumentoModificado());
    // A document being added is not printed.
    v.NuevoDocumento();
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    v.ImprimirDocumentoVentana(QStringLiteral("3 - Presupuesto A4"));
    EXPECT_EQ(dialogos().textos(), QStringList({"No existe ningun Presupuesto de Venta activa.\nDebe de guardar la "
                                                "Presupuesto de Venta que se está creando."}));
    EXPECT_EQ(impresas.size(), 2u);
}

TEST_F(EdicionDocVentas, AQuoteBecomesAnOrderADeliveryNoteAndAnInvoice)
{
    DocVentasDerechos& presupuesto = abrirDoc(kPresupuestos);
    presupuesto.NuevoDocumento();
    presupuesto.campo(4)->setText(QStringLiteral("1"));
    entrar(presupuesto, QStringLiteral("CHAMPU"));
    cantidad(presupuesto, 0, QStringLiteral("2"));
    ASSERT_TRUE(presupuesto.GuardarDocumento());

    // Each step converts the stored document of the window into the next kind.
    const auto convertir = [this](frmDocVentas& v, const QString& destino, const QString& numero) {
        v.comConvertir->setCurrentIndex(v.comConvertir->findText(destino));
        dialogos().reiniciar();
        dialogos().responder(Respuesta::No); // not opened now
        v.btnConvertir_Click();
        ASSERT_EQ(dialogos().preguntas().size(), 1u);
        EXPECT_TRUE(dialogos().textos().front().contains(QStringLiteral(" con número ") + numero))
            << dialogos().textos().front().toStdString();
    };
    // A change not saved is offered for saving first; No converts what is stored.
    presupuesto.campo(12)->setText(QStringLiteral("Sin guardar"));
    dialogos().responder(Respuesta::No);
    presupuesto.comConvertir->setCurrentIndex(presupuesto.comConvertir->findText(kPedidos));
    dialogos().responder(Respuesta::No);
    presupuesto.btnConvertir_Click();
    EXPECT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_FALSE(presupuesto.DocumentoModificado());
    EXPECT_EQ(lineasGuardadas(kPedidos, 1), QStringList({"1|CHAMPU|2|10|0|21|0"}));
    EXPECT_EQ(stock("CHAMPU"), 100); // an order moves no stock

    frmDocVentas& pedido = abrir(kPedidos);
    convertir(pedido, kAlbaranes, QStringLiteral("1"));
    EXPECT_EQ(lineasGuardadas(kAlbaranes, 1), QStringList({"1|CHAMPU|2|10|0|21|0"}));
    EXPECT_EQ(stock("CHAMPU"), 98);

    frmDocVentas& albaran = abrir(kAlbaranes);
    convertir(albaran, QStringLiteral("Facturas de Venta"), QStringLiteral("1"));
    EXPECT_EQ(lineasGuardadas(QStringLiteral("Facturas de Venta"), 1), QStringList({"1|ALBARAN1|0|0|0|0|0"}));
    EXPECT_EQ(stock("CHAMPU"), 98); // the invoice of a note takes no stock again
    // The window shows the note as stored now: invoiced, and not invoiced twice.
    EXPECT_TRUE(albaran.chkFacturado->isChecked());
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    albaran.btnConvertir_Click();
    EXPECT_EQ(dialogos().textos(), QStringList({"Imposible facturar un albarán ya facturado.\nEstá en Facturas de Venta nº 1."}));
    EXPECT_EQ(filas(QStringLiteral("SELECT Count(*) FROM [Cabecera Facturas de Venta]")), QStringList({"1"}));
}

TEST_F(EdicionDocVentas, RePricingFromARate)
{
    documento(kPresupuestos, 2400001, {{QStringLiteral("Cliente"), 1}},
              {{QStringLiteral("CHAMPU"), 2, 11, 10, 21, 0}, {QStringLiteral("REGALO"), 1, 4, 0, 21, 0},
               {QStringLiteral("TINTE"), 1, 6, 0, 21, 0}});
    documento(kPresupuestos, 2400002, {{QStringLiteral("Cliente"), 1}}, {{QStringLiteral("REGALO"), 1, 4, 0, 21, 0}});
    DocVentasDerechos& v = abrirDoc(kPresupuestos);
    for (const char* tarifa : {"0", "", "12"}) {
        SCOPED_TRACE(tarifa);
        v.texTarifa->setText(QString::fromLatin1(tarifa));
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        v.btnTarifa_Click();
        EXPECT_EQ(dialogos().textos(), QStringList({"La tarifa ha de estar entre 1 y 9."}));
        EXPECT_FALSE(v.DocumentoModificado());
    }
    // No line of a known article: nothing changes and nothing is said.
    v.texTarifa->setText(QStringLiteral("3"));
    dialogos().reiniciar();
    v.btnTarifa_Click();
    EXPECT_FALSE(v.DocumentoModificado());
    // Rate 3: the known articles take PVP 3, the free line keeps its price.
    v.IrPrimerDocumento();
    dialogos().responder(Respuesta::Aceptar);
    v.btnTarifa_Click();
    EXPECT_EQ(dialogos().textos(), QStringList({"Tarifa actualizada."}));
    QStringList precios;
    for (int f = 0; f < 3; ++f)
        precios << v.lineas().index(f, 6).data().toString();
    EXPECT_EQ(precios, QStringList({"30,00", "4,00", "15,00"}));
    EXPECT_EQ(v.lineas().index(0, 8).data().toString(), QStringLiteral("54,00")); // 2 × 30 less 10 %
    EXPECT_TRUE(v.DocumentoModificado());
    EXPECT_TRUE(v.toolFichero->findChild<QAction*>(QStringLiteral("guardar"))->isEnabled());
    // Nothing reached the database until the document is saved.
    EXPECT_EQ(lineasGuardadas(kPresupuestos, 2400001).front(), QStringLiteral("1|CHAMPU|2|11|10|21|0"));
    // Not while adding.
    v.CancelarEdicion();
    v.NuevoDocumento();
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    v.btnTarifa_Click();
    EXPECT_EQ(dialogos().textos(), QStringList({"No existe ningún Presupuesto de Venta activo. Debe de guardar el "
                                                "Presupuesto de Venta que se está añadiendo."}));
}

TEST_F(EdicionDocVentas, TheCustomerFieldFillsTheHeaderAndAnUnchangedDocumentStaysUnchanged)
{
    // A balance of 100 against a limit of 50: the warning, which blocks nothing.
    AvisarRiesgo = true;
    documento(QStringLiteral("Facturas de Venta"), 7, {{QStringLiteral("Cliente"), 2}}, {{QStringLiteral("X"), 1, 100, 0, 0, 0}});
    documento(kPresupuestos, 2400001,
              {{QStringLiteral("Cliente"), 2}, {QStringLiteral("Razon Social"), QStringLiteral("Salón Norte S.C.")},
               {QStringLiteral("Domicilio"), QStringLiteral("Almacén, nave 2")}, {QStringLiteral("Codigo Postal"), 48001},
               {QStringLiteral("Poblacion"), QStringLiteral("Bilbao")}, {QStringLiteral("Provincia"), QStringLiteral("Bizkaia")},
               {QStringLiteral("Pais"), QStringLiteral("España")}, {QStringLiteral("Telefono"), QStringLiteral("944111222")},
               {QStringLiteral("Tipo Portes"), QStringLiteral("P")}, {QStringLiteral("Descuento PP"), 2},
               {QStringLiteral("Representante"), 3}, {QStringLiteral("Comision"), 10},
               {QStringLiteral("Aplicar Comision"), QStringLiteral("Base Imponible")}, {QStringLiteral("Forma de Pago"), 2}},
              {});
    DocVentasDerechos& v = abrirDoc(kPresupuestos);
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    v.bdCampo_LostFocus(4);
    EXPECT_EQ(dialogos().textos(), QStringList({"AVISO: Paga a 30 días", "Riesgo máximo superado.\nRiesgo máximo del "
                                                "cliente: 50,00\nSaldo actual del cliente: 100,00"}));
    // The fill left every value as stored: the document is not changed.
    EXPECT_FALSE(v.DocumentoModificado());
    EXPECT_FALSE(v.toolFichero->findChild<QAction*>(QStringLiteral("guardar"))->isEnabled());

    // The customer's address changed since: leaving the field brings it, and the document is changed.
    empresa->bd().Execute(QStringLiteral("UPDATE [Clientes] SET [Domicilio Envio]='Muelle 3', [Riesgo]=100 WHERE [Codigo]=2"));
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar); // a balance equal to the limit gives no warning
    v.bdCampo_LostFocus(4);
    EXPECT_EQ(dialogos().textos(), QStringList({"AVISO: Paga a 30 días"}));
    EXPECT_EQ(v.textoCampo(12), QStringLiteral("Muelle 3"));
    EXPECT_TRUE(v.DocumentoModificado());

    // A customer whose agent is 0: that code, its missing mark, no commission.
    empresa->bd().Execute(QStringLiteral("UPDATE [Clientes] SET [Representante]=0 WHERE [Codigo]=2"));
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    v.bdCampo_LostFocus(4);
    EXPECT_EQ(v.textoCampo(6), QStringLiteral("0"));
    EXPECT_EQ(v.etiNombre[6]->text(), kNoExiste);
    EXPECT_EQ(v.textoCampo(7), QStringLiteral("0,00"));

    // A code that no customer has: not created, the customer part cleared, the terms reset.
    v.campo(4)->setText(QStringLiteral("9"));
    dialogos().reiniciar();
    dialogos().responder(Respuesta::No);
    v.bdCampo_LostFocus(4);
    EXPECT_EQ(dialogos().textos(), QStringList({"El código 9 no existe.\n¿Desea darlo de alta?"}));
    EXPECT_EQ(v.etiNombre[4]->text(), kNoExiste);
    QStringList vacios;
    for (int i : {11, 12, 13, 14, 15, 16, 17, 6, 7, 8})
        vacios << v.textoCampo(i);
    EXPECT_EQ(vacios, QStringList(10, QString()));
    EXPECT_EQ(v.textoCampo(20), QStringLiteral("0"));
    EXPECT_EQ(v.comPortes->currentIndex(), 0);
    EXPECT_EQ(v.TarifaCliente, 1);
    EXPECT_EQ(v.TablaDescuentoCliente, 1);
    EXPECT_EQ(v.RegimenImpuestosCliente, QStringLiteral("I"));

    // The province of a postal code, when the company asks for it.
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ComprobarProvincia"), QStringLiteral("Si"));
    v.campo(13)->setText(QStringLiteral("08001"));
    v.bdCampo_LostFocus(13);
    EXPECT_EQ(v.textoCampo(15), QStringLiteral("Barcelona"));
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ComprobarProvincia"), QString());

    // The other fields: a date typed without separators, figures in their format or refused.
    v.campo(9)->setText(QStringLiteral("310324"));
    v.bdCampo_LostFocus(9);
    EXPECT_EQ(v.textoCampo(9), QStringLiteral("31-03-2024"));
    v.campo(21)->setText(QStringLiteral("4,5"));
    v.bdCampo_LostFocus(21);
    EXPECT_EQ(v.textoCampo(21), QStringLiteral("4,50"));
    EXPECT_EQ(v.etiImportes[8]->text(), QStringLiteral("4,50")); // no line: the expenses alone
    v.campo(20)->setText(QStringLiteral("101"));
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    v.bdCampo_LostFocus(20);
    EXPECT_EQ(dialogos().textos(), QStringList({"El campo «% Dto. P. Pago» no es válido."}));
}

// A name beside a code that cannot be read (its table renamed) is told with
// the standard error box and stops what read it, never shown as an empty
// name: a stored document is not shown in part, and a customer's terms are
// not put in the header without it. Nothing is written.
TEST_F(EdicionDocVentas, ANameBesideACodeThatCannotBeReadIsToldAndStopsTheAction)
{
    documento(kAlbaranes, 2400001,
              {{QStringLiteral("Cliente"), 2}, {QStringLiteral("Domicilio"), QStringLiteral("Calle Sol 4")},
               {QStringLiteral("Representante"), 3}, {QStringLiteral("Forma de Pago"), 2}},
              {{QStringLiteral("CHAMPU"), 1, 10, 0, 21, 0}});
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    const auto guardado = [this] {
        return filas(QStringLiteral("SELECT * FROM [Cabecera Albaranes de Venta]"))
               + filas(QStringLiteral("SELECT * FROM [Lineas Albaranes de Venta]"));
    };
    const QStringList antes = guardado();
    struct Caso {
        const char* tabla;
        bool alMostrar; // the stored document shown, or the customer typed into a new one
    };
    const Caso casos[] = {
        {"Representantes", true},
        {"Formas de Pago", true},
        {"Representantes", false},
        {"Formas de Pago", false},
    };
    for (const Caso& c : casos) {
        const QString tabla = QString::fromUtf8(c.tabla);
        SCOPED_TRACE(tabla.toStdString() + (c.alMostrar ? " al mostrar" : " al teclear el cliente"));
        if (c.alMostrar)
            pruebas::RenombrarTabla(empresa->bd(), fichero, tabla, tabla + QStringLiteral(" fuera"));
        dialogos().responder(Respuesta::Aceptar);
        DocVentasDerechos& v = abrirDoc(kAlbaranes);
        if (!c.alMostrar) {
            EXPECT_TRUE(dialogos().textos().isEmpty()) << dialogos().textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));
            v.NuevoDocumento();
            ASSERT_TRUE(v.AnadiendoDocumento());
            pruebas::RenombrarTabla(empresa->bd(), fichero, tabla, tabla + QStringLiteral(" fuera"));
            v.campo(4)->setText(QStringLiteral("2"));
            v.bdCampo_LostFocus(4);
        }
        ASSERT_EQ(dialogos().textos().size(), 1) << dialogos().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Se ha producido el error")))
            << dialogos().textos()[0].toStdString();
        // Nothing of the customer or the document stands in the header.
        for (int i : {11, 12, 6, 7, 8})
            EXPECT_EQ(v.textoCampo(i), QString()) << i;
        EXPECT_EQ(v.etiNombre[6]->text(), QString());
        EXPECT_EQ(v.etiNombre[8]->text(), QString());
        if (!c.alMostrar)
            EXPECT_EQ(v.textoCampo(4), QStringLiteral("2")); // the field keeps what was typed
        pruebas::RenombrarTabla(empresa->bd(), fichero, tabla + QStringLiteral(" fuera"), tabla);
        if (!c.alMostrar)
            v.CancelarEdicion();
        EXPECT_EQ(guardado(), antes);
        ventana.reset();
        dialogos().reiniciar();
    }
}

TEST_F(EdicionDocVentas, TheLineGridsKeysEditorAndEntry)
{
    documento(kPresupuestos, 2400001, {{QStringLiteral("Cliente"), 1}},
              {{QStringLiteral("CHAMPU"), 1, 10, 0, 21, 0, QStringLiteral("Champú")},
               {QStringLiteral("LACA"), 2, 3, 0, 10, 0, QStringLiteral("Laca")}});
    DocVentasDerechos& v = abrirDoc(kPresupuestos);
    mostrar();
    QTableView* g = v.gridArticulos;
    const auto ir = [&](int f, int c) { g->setCurrentIndex(v.lineas().index(f, c)); };
    const auto celda = [&](int f, int c) { return v.lineas().index(f, c).data().toString(); };
    const auto columna = [&] { return g->currentIndex().column(); };
    g->setFocus();
    QApplication::processEvents();

    // Typing on the description opens the editor with the key; Enter goes on to the quantity.
    ir(0, 1);
    teclear(QStringLiteral("X"));
    ASSERT_TRUE(v.editorLineas->Abierto());
    EXPECT_EQ(v.txtEdit->text(), QStringLiteral("X"));
    EXPECT_TRUE(v.DocumentoModificado());
    tecla(Qt::Key_Return);
    EXPECT_EQ(celda(0, 1), QStringLiteral("X"));
    EXPECT_EQ(columna(), 5);
    // A letter on the quantity opens the editor on the cell's text and is dropped.
    tecla(Qt::Key_A);
    EXPECT_EQ(v.txtEdit->text(), QStringLiteral("1,00"));
    v.txtEdit->setText(QStringLiteral("7"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(celda(0, 5), QStringLiteral("7,00"));
    EXPECT_EQ(columna(), 6); // the quantity check, then one column on
    EXPECT_EQ(v.etiImportes[1]->text(), QStringLiteral("76,00")); // 7 × 10 + 2 × 3
    // Escape drops what was typed.
    tecla(Qt::Key_5);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(v.editorLineas->Abierto());
    EXPECT_EQ(celda(0, 6), QStringLiteral("10,00"));
    // A move made by the program writes the open editor into the cell it leaves.
    ir(0, 7);
    tecla(Qt::Key_5);
    ir(1, 7);
    EXPECT_FALSE(v.editorLineas->Abierto());
    EXPECT_EQ(celda(0, 7), QStringLiteral("5,00"));
    // A figure past its bound is refused and the cell keeps its value.
    g->setFocus();
    ir(1, 5);
    tecla(Qt::Key_9);
    v.txtEdit->setText(QStringLiteral("9999999"));
    dialogos().responder(Respuesta::Aceptar);
    ir(1, 6);
    EXPECT_EQ(dialogos().textos(), QStringList({"La cantidad de la línea 2 no es válida."}));
    EXPECT_EQ(celda(1, 5), QStringLiteral("2,00"));
    dialogos().reiniciar();
    // Enter on the amount moves on; the surcharge opens only by a double click, and Enter there hands over.
    ir(0, 8);
    tecla(Qt::Key_Return);
    EXPECT_EQ(columna(), 9);
    ir(0, 10);
    tecla(Qt::Key_4);
    EXPECT_FALSE(v.editorLineas->Abierto());
    tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.btnArtNuevo);
    // F12 in the grid ends the line entry; in a header field it shows the list.
    g->setFocus();
    ir(0, 5);
    tecla(Qt::Key_F12);
    EXPECT_EQ(QApplication::focusWidget(), v.bdCampo[20]);
    EXPECT_EQ(v.tabLista->currentIndex(), 0);
    tecla(Qt::Key_F12);
    EXPECT_EQ(v.tabLista->currentIndex(), 1);
    v.IrAFicha();

    // An article code typed and entered, by Enter or by Tab, fills its line
    // and goes on to the quantity; one that is no article empties it.
    g->setFocus();
    const struct {
        Qt::Key tecla;
        const char *codigo, *descripcion, *precio;
    } entradas[] = {{Qt::Key_Return, "TINTE", "Tinte castaño", "5,00"}, {Qt::Key_Tab, "LACA", "Laca fuerte", "3,00"}};
    for (const auto& e : entradas) {
        SCOPED_TRACE(e.codigo);
        ir(1, 0);
        teclear(QString::fromLatin1(e.codigo));
        tecla(e.tecla);
        EXPECT_EQ(celda(1, 0), QString::fromLatin1(e.codigo));
        EXPECT_EQ(celda(1, 1), QString::fromUtf8(e.descripcion));
        EXPECT_EQ(celda(1, 6), QString::fromLatin1(e.precio));
        EXPECT_EQ(columna(), 5);
        EXPECT_EQ(QApplication::focusWidget(), g);
    }
    ir(1, 0);
    teclear(QStringLiteral("NADA"));
    dialogos().responder(Respuesta::Aceptar);
    tecla(Qt::Key_Return);
    EXPECT_EQ(dialogos().textos(), QStringList({"Este Artículo no existe."}));
    EXPECT_EQ(celda(1, 0), QString());
    EXPECT_EQ(celda(1, 1), QString());
    EXPECT_EQ(celda(1, 5), QStringLiteral("1,00")); // the quantity stays
    EXPECT_EQ(columna(), 0);
    dialogos().reiniciar();

    // F4 on the article with three chosen: this line and two new ones below, in order.
    QStringList elegidas = {QStringLiteral("LACA"), QStringLiteral("CHAMPU"), QStringLiteral("TINTE")};
    SelectoresVentanaDocumento().articulos = [&](QWidget*) { return std::optional<QStringList>(elegidas); };
    tecla(Qt::Key_F4);
    ASSERT_EQ(v.lineas().rowCount(), 4);
    EXPECT_EQ(QStringList({celda(0, 0), celda(1, 0), celda(2, 0), celda(3, 0)}),
              QStringList({"CHAMPU", "LACA", "CHAMPU", "TINTE"}));
    // One chosen: its reference waits in the editor.
    elegidas = {QStringLiteral("LACA")};
    ir(3, 0);
    tecla(Qt::Key_F4);
    EXPECT_TRUE(v.editorLineas->Abierto());
    EXPECT_EQ(v.txtEdit->text(), QStringLiteral("LACA"));
    tecla(Qt::Key_Escape);

    // F4 on the price and on the discount: the article's list, the customer's
    // discounts; the figure chosen waits in the editor and Enter commits it.
    QStringList pedidos;
    SelectoresVentanaDocumento().tarifa = [&](QWidget*, int modelo, const QString& ref, qint32 cliente, bool proveedor) {
        EXPECT_FALSE(proveedor); // a sales document's discounts are its customer's
        pedidos << QStringLiteral("%1|%2|%3").arg(modelo).arg(ref).arg(cliente);
        return std::optional<QString>(modelo == 1 ? QStringLiteral("40") : QStringLiteral("15"));
    };
    g->setFocus();
    ir(0, 6);
    tecla(Qt::Key_F4);
    EXPECT_EQ(v.txtEdit->text(), QStringLiteral("40"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(celda(0, 6), QStringLiteral("40,00"));
    ir(0, 7);
    tecla(Qt::Key_F4);
    tecla(Qt::Key_Return);
    EXPECT_EQ(celda(0, 7), QStringLiteral("15,00"));
    EXPECT_EQ(pedidos, QStringList({"1|CHAMPU|0", "2|CHAMPU|1"}));

    // A new line in the middle goes below the current one; deleting the last leaves the cursor on the new last.
    ir(1, 3);
    v.nuevo_articulo();
    ASSERT_EQ(v.lineas().rowCount(), 5);
    EXPECT_TRUE(v.lineas().filaVacia(2));
    EXPECT_EQ(g->currentIndex(), v.lineas().index(2, 0));
    v.eliminar_articulo(5);
    EXPECT_EQ(v.lineas().rowCount(), 4);
    EXPECT_EQ(g->currentIndex().row(), 3);
    for (int i = 0; i < 4; ++i)
        v.eliminar_articulo();
    EXPECT_EQ(v.lineas().rowCount(), 1);
    EXPECT_TRUE(v.lineas().filaVacia(0));
    EXPECT_EQ(v.etiImportes[1]->text(), QStringLiteral("0,00"));
}

} // namespace
