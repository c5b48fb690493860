// The purchase document window offscreen, for orders to suppliers and
// purchase delivery notes: what changes by kind, a stored document as shown
// and listed, the totals worked by hand against the stored document's, the
// supplier's fill with its notice and risk warning, the quick add of a
// missing supplier, the supplier's own discount row, the pricing terms of
// the shown document, the number-of-boxes prompt, the minimum purchase
// quantity of a typed quantity, the line grid's purchase
// columns, the labels, the rights, the record opener, and both kinds as
// they look on the salon's screen.

#include "ApoyoCompras.h"
#include "apoyo/PantallaPrincipal.h"

#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/RegistroVentanas.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "pos/ventanas/frmTarifaDescuento.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "purchases/modDocCompras.h"
#include "purchases/ventanas/RegistroCompras.h"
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
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace brv;
using pruebas::kAlbaranesCompra;
using pruebas::kPedidosProveedor;

namespace {

// The window with its save recorded and every right granted.
class DocComprasPrueba : public pruebas::GuardadoAnotado<frmDocCompras> {
public:
    void empezarAlta() { NuevoDocumento(); }

protected:
    bool tienePermiso(const QString&) override { return true; }
};

class VentanaDocCompras : public pruebas::ConDocCompras {
protected:
    void SetUp() override
    {
        ConDocCompras::SetUp();
        selectores_ = SelectoresVentanaDocumento();
        articulo({"TINTE", "Tinte castaño 60 ml", 4.10, 12, {7, 9, 7}, {3.80, 3.95, 3.60}, 5, 1, 12});
        articulo({"CHAMPU", "Champú 500 ml", 2.50, 0, {7, 7, 0}, {0, 2.20, 0}, 2, 2, 6});
    }
    void TearDown() override
    {
        ventana.reset();
        SelectoresVentanaDocumento() = selectores_;
        OlvidarVentanas();
        UsuarioActual.clear();
        ConDocCompras::TearDown();
    }
    void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* destino = QApplication::focusWidget() ? QApplication::focusWidget() : ventana.get();
        QTest::keyClick(destino, Qt::Key(k), m);
    }
    static QStringList importes(const VentanaDocumento& v)
    {
        QStringList r;
        for (size_t i = 1; i <= 8; ++i)
            r << v.etiImportes[i]->text();
        return r;
    }
    static QString celda(VentanaDocumento& v, int fila, int columna)
    {
        return v.lineas().index(fila, columna).data().toString();
    }
    // A new document of the window with the supplier left in its field.
    static void nuevoConProveedor(VentanaDocumento& v, const QString& proveedor)
    {
        v.NuevoDocumento();
        ASSERT_TRUE(v.AnadiendoDocumento());
        v.campo(4)->setText(proveedor);
        v.bdCampo_LostFocus(4);
    }
    // An article into the current line, as Enter in its editor commits it.
    static void entrar(VentanaDocumento& v, const QString& codigo)
    {
        v.AvanzarColumna = true;
        ASSERT_TRUE(v.IntroducirArticuloLinea(codigo)) << codigo.toStdString();
    }

private:
    SelectoresDocumento selectores_;
};

TEST_F(VentanaDocCompras, WhatChangesByKind)
{
    struct Caso {
        QString clase;
        QStringList destinos;
        int ayuda;
        QString numeroProveedor;
        QString pistaGuardar;
        QString pistaEliminar;
    };
    const Caso casos[] = {
        {kPedidosProveedor, {kAlbaranesCompra, QStringLiteral("Facturas de Compra")}, 5001,
         QStringLiteral("Su Nº Pedido:"), QStringLiteral("Guarda los datos del Pedido a Proveedores actual en disco."),
         QStringLiteral("Elimina el Pedido a Proveedores mostrado actualmente.")},
        {kAlbaranesCompra,
         {QStringLiteral("Facturas de Compra"), QStringLiteral("Albaranes de Venta"), QStringLiteral("Facturas de Venta")},
         5002, QStringLiteral("Su Nº Albarán:"), QStringLiteral("Guarda los datos del Albaran de Compra actual en disco."),
         QStringLiteral("Elimina el Albaran de Compra mostrado actualmente.")},
    };
    for (const bool modoB : {false, true}) {
        ModoBActivo = modoB;
        for (const Caso& c : casos) {
            SCOPED_TRACE(qPrintable(c.clase + (modoB ? " B" : "")));
            frmDocCompras& v = abrir(c.clase);
            ASSERT_TRUE(v.VentanaCargada());
            EXPECT_EQ(v.windowTitle(), c.clase);
            EXPECT_EQ(v.HelpContextID, c.ayuda);
            EXPECT_EQ(v.etiCampo[3]->text(), c.numeroProveedor);
            EXPECT_EQ(v.etiCampo[24]->text(), QStringLiteral("Número:"));
            QStringList ofrecidos;
            for (int i = 0; i < v.comConvertir->count(); ++i)
                ofrecidos << v.comConvertir->itemText(i);
            EXPECT_EQ(ofrecidos, modoB ? c.destinos + QStringList{QStringLiteral("Notas de Compra")} : c.destinos);
            EXPECT_EQ(v.btnConvertir->text(), QStringLiteral("Convertir"));
            // Purchases re-price nothing from a sale rate.
            EXPECT_EQ(v.texTarifa, nullptr);
            QStringList paginas;
            for (int i = 0; i < v.tabFichero->count(); ++i)
                paginas << v.tabFichero->tabText(i);
            EXPECT_EQ(paginas, QStringList({"&1. Datos Comerciales", "&2. Datos de Envío", "&3. Utiles"}));
            // Nineteen places, the five separators counted; the labels beside printing.
            EXPECT_EQ(botonesBarra(v),
                      QStringLiteral("guardar cancelar | añadir eliminar | primero anterior siguiente ultimo | "
                                     "actualizar buscar | imprimir etiquetas | ayuda salir"));
            const auto boton = [&v](const char* clave) {
                return v.toolFichero->findChild<QAction*>(QString::fromUtf8(clave));
            };
            EXPECT_EQ(boton("guardar")->statusTip(), c.pistaGuardar);
            EXPECT_EQ(boton("eliminar")->statusTip(), c.pistaEliminar);
            EXPECT_EQ(boton("etiquetas")->text(), QStringLiteral("Etiquetas"));
            EXPECT_EQ(boton("etiquetas")->toolTip(), QStringLiteral("Etiquetas (Ctrl+T)"));
            EXPECT_EQ(boton("etiquetas")->statusTip(),
                      QStringLiteral("Imprime etiquetas del ") + TextosDocumento(c.clase).texto(2)
                          + QStringLiteral(" actual."));
            EXPECT_EQ(v.btnBuscar[4]->toolTip(), QStringLiteral("Busca un proveedor"));
            EXPECT_EQ(v.btnBuscar[8]->toolTip(), QStringLiteral("Busca una forma de pago"));
        }
    }
}

TEST_F(VentanaDocCompras, AStoredDocumentAsShownAndListed)
{
    documento(kAlbaranesCompra, 2500012,
              {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Su Albaran"), QStringLiteral("A-5531")},
               {QStringLiteral("Observaciones"), QStringLiteral("Caja con golpe")}, {QStringLiteral("Forma de Pago"), 3},
               {QStringLiteral("Transportista"), QStringLiteral("Transportes Ruiz")},
               {QStringLiteral("Tipo Portes"), QStringLiteral("D")}, {QStringLiteral("Facturado"), true},
               {QStringLiteral("Documento"), QStringLiteral("En Factura Compra nº 4")},
               {QStringLiteral("Descuento PP"), 2}, {QStringLiteral("Gastos"), 3.5}, {QStringLiteral("Portes"), 6}},
              {{QStringLiteral("TINTE"), 12, 3.80, 0, 21, 5.2, QStringLiteral("Tinte castaño 60 ml")}});
    documento(kAlbaranesCompra, 100001,
              {{QStringLiteral("Proveedor"), 44}, {QStringLiteral("Tipo Portes"), QStringLiteral("P")},
               {QStringLiteral("Forma de Pago"), 55}},
              {});
    documento(kAlbaranesCompra, 100002, {{QStringLiteral("Proveedor"), 9}, {QStringLiteral("Tipo Portes"), QString()}},
              {});
    frmDocCompras& v = abrir(kAlbaranesCompra);
    // The highest number first.
    EXPECT_EQ(v.textoCampo(24), QStringLiteral("25"));
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00012"));
    EXPECT_EQ(v.textoCampo(1), QStringLiteral("05-03-2024"));
    EXPECT_EQ(v.textoCampo(4), QStringLiteral("7"));
    EXPECT_EQ(v.etiNombre[4]->text(), QStringLiteral("Cosméticos Norte S.L."));
    EXPECT_EQ(v.textoCampo(3), QStringLiteral("A-5531"));
    EXPECT_EQ(v.textoCampo(5), QStringLiteral("Caja con golpe"));
    EXPECT_EQ(v.textoCampo(8), QStringLiteral("3"));
    EXPECT_EQ(v.etiNombre[8]->text(), QStringLiteral("Giro a 30 días"));
    EXPECT_EQ(v.textoCampo(19), QStringLiteral("Transportes Ruiz"));
    EXPECT_EQ(v.comPortes->currentText(), QStringLiteral("Debidos"));
    EXPECT_TRUE(v.chkFacturado->isChecked());
    EXPECT_EQ(v.textoCampo(23), QStringLiteral("En Factura Compra nº 4"));
    EXPECT_EQ(v.textoCampo(20), QStringLiteral("2,00"));
    EXPECT_EQ(v.textoCampo(21), QStringLiteral("3,50"));
    EXPECT_EQ(v.textoCampo(22), QStringLiteral("6,00"));
    EXPECT_EQ(v.etiNombre[1]->text(), QStringLiteral("Euros"));
    EXPECT_EQ(celda(v, 0, 0), QStringLiteral("TINTE"));
    EXPECT_EQ(celda(v, 0, 5), QStringLiteral("12,00"));
    EXPECT_EQ(celda(v, 0, 8), QStringLiteral("45,60")); // 12 × 3,80
    EXPECT_FALSE(v.campo(0)->isEnabled());
    EXPECT_FALSE(v.DocumentoModificado());

    // Series 1 and counter 1 show with their zeros; a missing supplier and
    // payment method show the missing mark; "P" and anything but "D" is paid.
    v.IrPrimerDocumento();
    EXPECT_EQ(v.textoCampo(24), QStringLiteral("01"));
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));
    EXPECT_EQ(v.etiNombre[4]->text(), kNoExiste);
    EXPECT_EQ(v.etiNombre[8]->text(), kNoExiste);
    EXPECT_EQ(v.comPortes->currentText(), QStringLiteral("Pagados"));
    EXPECT_EQ(v.etiImportes[8]->text(), QStringLiteral("0,00")); // no lines, no charges: nothing owed
    v.IrDocumentoSiguiente();
    EXPECT_EQ(v.comPortes->currentText(), QStringLiteral("Pagados"));

    // The list: number, date, supplier with its name, the supplier's own number.
    v.IrALista();
    EXPECT_EQ(titulosLista(v), QStringList({"Num.", "Fecha", "Proveedor", "Su Nº Albarán:"}));
    EXPECT_EQ(filasLista(v), QStringList({"100001|05-03-2024|44.  ¡¡ NO EXISTE !! |", "100002|05-03-2024|9. Distribuciones Sur|",
                                  "2500012|05-03-2024|7. Cosméticos Norte S.L.|A-5531"}));
}

// Worked by hand. Lines: 2 × 12,50 at 21 % with 5,2 % surcharge; 1 × 30,00
// less 10 % at 10 %; 4 × 2,50 at 0 %. Gross 65,00, line discounts 3,00; 20 %
// prompt payment on 62,00 is 12,40, net 49,60. Bases after it: 20,00, 21,60,
// 8,00 (49,60); VAT 4,20 + 2,16 + 0 = 6,36; surcharge 1,04. Total 49,60 +
// 6,36 + 1,04 + charges 3,00 + carriage 7,50 = 67,50. Every figure is whole
// cents, so rounding each row or the sums gives the same.
TEST_F(VentanaDocCompras, TotalsWorkedByHandAreTheStoredDocumentsTotals)
{
    documento(kAlbaranesCompra, 2400001,
              {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Descuento PP"), 20}, {QStringLiteral("Gastos"), 3},
               {QStringLiteral("Portes"), 7.5}},
              {{QStringLiteral("L1"), 2, 12.5, 0, 21, 5.2},
               {QStringLiteral("L2"), 1, 30, 10, 10, 0},
               {QStringLiteral("L3"), 4, 2.5, 0, 0, 0}});
    MonedaDual = true;
    frmDocCompras& v = abrir(kAlbaranesCompra);
    EXPECT_EQ(importes(v), QStringList({"65,00", "3,00", "12,40", "49,60", "49,60", "6,36", "1,04", "67,50"}));
    // A 0 % rate is a row of its own, as in sales.
    EXPECT_EQ(textosBases(v.gridBases), QStringList({"20,00|21|4,20|5,2|1,04", "21,60|10|2,16||", "8,00|0|0,00||"}));
    EXPECT_EQ(celda(v, 1, 8), QStringLiteral("27,00"));
    // 67,50 euros are 11.231,055 pesetas, shown without decimals.
    EXPECT_EQ(v.etiEuro[8]->text(), QStringLiteral("11.231"));

    const AjustesImportes aj = AjustesImportesEmpresa();
    const TotalesDocumento guardado = CalcularTotalesDocumento(empresa->bd(), 2400001, kAlbaranesCompra, aj);
    EXPECT_DOUBLE_EQ(v.totales().imp_total, guardado.imp_total);
    EXPECT_DOUBLE_EQ(guardado.imp_total, 67.5);
    EXPECT_EQ(v.etiImportes[8]->text(), FormatearImporte(TotalNombrado(guardado, QStringLiteral("Total"), aj)));

    // Without an exchange rate there is no second figure.
    CambioMonedaSecundaria = 0;
    EXPECT_EQ(abrir(kAlbaranesCompra).etiEuro[8]->text(), QString());
    CambioMonedaSecundaria = 166.386;
}

// Eleven VAT rates, 100,00 at 1 % to 11 %: each its row, VAT 66,00, total 1.166,00.
TEST_F(VentanaDocCompras, AnEleventhVatRateHasItsRowAndItsVatInTheTotal)
{
    std::vector<pruebas::LineaPrueba> lineas;
    for (int tipo = 1; tipo <= 11; ++tipo)
        lineas.push_back({QStringLiteral("L%1").arg(tipo), 1, 100, 0, double(tipo), 0});
    documento(kPedidosProveedor, 2400001, {{QStringLiteral("Proveedor"), 9}}, lineas);
    frmDocCompras& v = abrir(kPedidosProveedor);
    const QStringList filas = textosBases(v.gridBases);
    ASSERT_EQ(filas.size(), 11);
    EXPECT_EQ(filas.last(), QStringLiteral("100,00|11|11,00||"));
    EXPECT_EQ(v.etiImportes[6]->text(), QStringLiteral("66,00"));
    EXPECT_EQ(v.etiImportes[8]->text(), QStringLiteral("1.166,00"));
}

// Leaving the supplier field copies the supplier's terms into the document.
TEST_F(VentanaDocCompras, TheSupplierFillsTheHeaderAndTheLinesTerms)
{
    empresa->bd().Execute(QStringLiteral("UPDATE [Proveedores] SET [Aviso]='Pedir antes del jueves' WHERE [Codigo]=7"));
    struct Caso {
        const char* codigo;
        const char* portes;
        qint32 tabla;
        const char* regimen;
        const char* descuento;
        const char* formaPago;
        QString nombreFormaPago;
        qint32 parte;
        QStringList avisos;
    };
    const Caso casos[] = {
        {"7", "Pagados", 3, "R", "2,00", "3", QStringLiteral("Giro a 30 días"), 7,
         {QStringLiteral("AVISO: Pedir antes del jueves")}},
        // No discount row (0: no grid read), exempt, a payment method that does not exist.
        {"9", "Debidos", 0, "E", "0,00", "44", kNoExiste, 9, {}},
        // No supplier: the load's terms, the payment method emptied.
        {"", "Debidos", 1, "I", "0", "", QString(), 0, {}},
    };
    DocComprasPrueba& v = abrir<DocComprasPrueba>(kPedidosProveedor);
    v.NuevoDocumento();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        dialogos().reiniciar();
        for (qsizetype i = 0; i < c.avisos.size(); ++i)
            dialogos().responder(Respuesta::Aceptar);
        v.campo(4)->setText(QString::fromLatin1(c.codigo));
        v.bdCampo_LostFocus(4);
        EXPECT_EQ(dialogos().textos(), c.avisos);
        if (!c.avisos.isEmpty())
            EXPECT_EQ(dialogos().preguntas()[0].titulo, QStringLiteral("Proveedor 7. Cosméticos Norte S.L."));
        EXPECT_EQ(v.comPortes->currentText(), QString::fromLatin1(c.portes));
        EXPECT_EQ(v.TablaDescuentoProveedor(), c.tabla);
        EXPECT_EQ(v.ImpuestosProveedor(), QString::fromLatin1(c.regimen));
        EXPECT_EQ(v.CodigoParte, c.parte);
        EXPECT_EQ(v.textoCampo(20), QString::fromLatin1(c.descuento));
        EXPECT_EQ(v.textoCampo(8), QString::fromLatin1(c.formaPago));
        EXPECT_EQ(v.etiNombre[8]->text(), c.nombreFormaPago);
    }
}

// The risk warning against the supplier's current balance, through the
// dialog seam. Supplier 7 owes an invoice of 1 × 100,00 at 21 %: 121,00;
// supplier 9 an invoice of 0,01 without VAT.
TEST_F(VentanaDocCompras, TheRiskWarningComparesTheBalanceWithTheLimit)
{
    documento(QStringLiteral("Facturas de Compra"), 1, {{QStringLiteral("Proveedor"), 7}},
              {{QStringLiteral("X"), 1, 100, 0, 21, 0}});
    documento(QStringLiteral("Facturas de Compra"), 2, {{QStringLiteral("Proveedor"), 9}},
              {{QStringLiteral("Y"), 1, 0.01, 0, 0, 0}});
    struct Caso {
        const char* nombre;
        bool avisar;
        const char* proveedor;
        QVariant riesgo;
        QString aviso;
    };
    const Caso casos[] = {
        {"saldo_igual_al_riesgo", true, "7", 121.0, QString()},
        {"saldo_sobre_el_riesgo", true, "7", 120.99,
         QStringLiteral("Riesgo máximo superado.\nRiesgo máximo del proveedor: 120,99\nSaldo actual del proveedor: 121,00")},
        {"sin_aviso_de_riesgo", false, "7", 120.99, QString()},
        // No limit counts as 0: any positive balance is warned about.
        {"sin_riesgo", true, "9", QVariant(), QStringLiteral("Riesgo máximo superado.\nRiesgo máximo del proveedor: "
                                                              "0,00\nSaldo actual del proveedor: 0,01")},
    };
    DocComprasPrueba& v = abrir<DocComprasPrueba>(kAlbaranesCompra);
    v.NuevoDocumento();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AvisarRiesgo = c.avisar;
        empresa->bd().Execute(QStringLiteral("UPDATE [Proveedores] SET [Riesgo]=? WHERE [Codigo]=?"),
                              {c.riesgo, QString::fromLatin1(c.proveedor).toInt()});
        dialogos().reiniciar();
        if (!c.aviso.isEmpty())
            dialogos().responder(Respuesta::Aceptar);
        v.campo(4)->setText(QString::fromLatin1(c.proveedor));
        v.bdCampo_LostFocus(4);
        EXPECT_EQ(dialogos().textos(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
        if (!c.aviso.isEmpty())
            EXPECT_EQ(dialogos().preguntas()[0].titulo, QStringLiteral("Proveedor ") + QString::fromLatin1(c.proveedor)
                                                            + QStringLiteral(". ") + v.etiNombre[4]->text());
        // The warning stops nothing: the supplier's terms are taken.
        EXPECT_EQ(v.CodigoParte, QString::fromLatin1(c.proveedor).toInt());
    }
}

// A supplier code that does not exist offers the supplier window in quick-add
// mode, through the dialog seam and the registry; the next activation puts
// the focus back into the supplier field.
TEST_F(VentanaDocCompras, AMissingSupplierIsOfferedForAQuickAdd)
{
    QStringList altas;
    RegistrarVentana(QStringLiteral("frmProveedores"), [&](const AperturaVentana& a) { altas << a.AltaRapida; });
    DocComprasPrueba& v = abrir<DocComprasPrueba>(kAlbaranesCompra);
    mostrar();
    v.NuevoDocumento();
    for (const Respuesta r : {Respuesta::No, Respuesta::Si}) {
        dialogos().reiniciar();
        dialogos().responder(r);
        v.campo(4)->setText(QStringLiteral("55"));
        v.bdCampo_LostFocus(4);
        ASSERT_EQ(dialogos().preguntas().size(), 1u);
        EXPECT_EQ(dialogos().preguntas()[0].texto, QStringLiteral("El código 55 no existe.\n¿Desea darlo de alta?"));
        EXPECT_EQ(dialogos().preguntas()[0].titulo, QStringLiteral("Proveedores"));
        EXPECT_EQ(v.etiNombre[4]->text(), kNoExiste);
        EXPECT_EQ(v.CodigoParte, 0); // a supplier that does not exist prices nothing
        EXPECT_EQ(v.TablaDescuentoProveedor(), 1);
    }
    EXPECT_EQ(altas, QStringList{QStringLiteral("55")});
    EXPECT_EQ(v.CreandoAlta, 4);
    v.campo(1)->setFocus();
    v.activar();
    EXPECT_EQ(QApplication::focusWidget(), v.campo(4));
    EXPECT_EQ(v.CreandoAlta, 0);
}

// Supplier 7 and customer 7 share a code but not their discount row: the
// supplier's row 3 gives TINTE (column 5) 12,50 %, the customer's row 2
// would give 20 %. Both the line and the discount picker take the supplier's.
TEST_F(VentanaDocCompras, TheDiscountIsTheSuppliersRowNeverTheCustomersOfTheSameCode)
{
    RegistrarVentanasCompras();
    DocComprasPrueba& v = abrir<DocComprasPrueba>(kAlbaranesCompra);
    mostrar();
    nuevoConProveedor(v, QStringLiteral("7"));
    entrar(v, QStringLiteral("TINTE"));
    EXPECT_EQ(celda(v, 0, 7), QStringLiteral("12,50"));
    EXPECT_EQ(celda(v, 0, 6), QStringLiteral("3,80"));

    // F4 on the discount: the article's discounts of the supplier's row.
    QStringList vistas;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&vistas, &vigia] {
        auto* d = qobject_cast<frmTarifaDescuento*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        vigia.stop();
        vistas << QStringLiteral("%1|%2").arg(d->CodCliente).arg(d->CodigoProveedor);
        for (int i = 0; i < d->lvRegistros->topLevelItemCount(); ++i)
            vistas << d->lvRegistros->topLevelItem(i)->text(0) + QLatin1Char('|') + d->lvRegistros->topLevelItem(i)->text(1);
        d->lvRegistros->setCurrentItem(d->lvRegistros->topLevelItem(4));
        d->on_btnSeleccionar_clicked();
    });
    v.gridArticulos->setFocus();
    v.gridArticulos->setCurrentIndex(v.lineas().index(0, 7));
    vigia.start();
    tecla(Qt::Key_F4);
    vigia.stop();
    EXPECT_EQ(vistas, QStringList({"7|1", "1|", "2|4,00", "3|", "4|", "5|12,50"}));
    EXPECT_TRUE(v.editorLineas->Abierto());
    EXPECT_EQ(v.txtEdit->text(), QStringLiteral("12,50"));
    tecla(Qt::Key_Escape);
}

// The lines are priced for the shown document's supplier, and a new
// document starts with none; passing through the supplier field marks the
// document modified only when it changed what is stored.
TEST_F(VentanaDocCompras, ThePricingTermsAreTheShownDocumentsSupplier)
{
    documento(kAlbaranesCompra, 2400001,
              {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Tipo Portes"), QStringLiteral("P")},
               {QStringLiteral("Descuento PP"), 2}, {QStringLiteral("Forma de Pago"), 3}},
              {});
    // Stored without supplier 9's terms: carriage paid.
    documento(kAlbaranesCompra, 2400002,
              {{QStringLiteral("Proveedor"), 9}, {QStringLiteral("Tipo Portes"), QStringLiteral("P")},
               {QStringLiteral("Forma de Pago"), 44}},
              {});
    DocComprasPrueba& v = abrir<DocComprasPrueba>(kAlbaranesCompra);
    EXPECT_EQ(v.CodigoParte, 9);
    EXPECT_EQ(v.ImpuestosProveedor(), QStringLiteral("E"));
    v.IrPrimerDocumento();
    EXPECT_EQ(v.CodigoParte, 7);
    EXPECT_EQ(v.TablaDescuentoProveedor(), 3);
    EXPECT_EQ(v.ImpuestosProveedor(), QStringLiteral("R"));
    entrar(v, QStringLiteral("TINTE"));
    EXPECT_EQ(QStringList({celda(v, 0, 6), celda(v, 0, 7), celda(v, 0, 9), celda(v, 0, 10)}),
              QStringList({"3,80", "12,50", "21", "5,2"}));
    v.CancelarEdicion();

    struct Caso {
        bool primero;
        bool modificado;
    };
    // Supplier 7's terms are those stored; supplier 9's carriage is owed, not paid as stored.
    for (const Caso c : {Caso{true, false}, Caso{false, true}}) {
        SCOPED_TRACE(c.primero);
        c.primero ? v.IrPrimerDocumento() : v.IrUltimoDocumento();
        v.bdCampo_LostFocus(4);
        EXPECT_EQ(v.DocumentoModificado(), c.modificado);
        EXPECT_EQ(v.toolFichero->findChild<QAction*>(QStringLiteral("guardar"))->isEnabled(), c.modificado);
        v.CancelarEdicion();
    }

    // A new document has no supplier: the last purchase price, no surcharge.
    v.NuevoDocumento();
    EXPECT_EQ(v.CodigoParte, 0);
    entrar(v, QStringLiteral("TINTE"));
    EXPECT_EQ(QStringList({celda(v, 0, 6), celda(v, 0, 7), celda(v, 0, 10)}), QStringList({"4,10", "0,00", "0"}));
    v.CancelarEdicion();
}

// F4 on a line's quantity asks for boxes of the article's units, through
// the dialog seam; the quantity waits in the editor for Enter. TINTE comes
// 12 to a box and costs supplier 9 3,95.
TEST_F(VentanaDocCompras, TheNumberOfBoxesGivesTheQuantity)
{
    const QString pregunta = QStringLiteral("Introduzca el número de cajas (1 caja = 12 unidades): ");
    const QString soloNumeros = QStringLiteral("Solo se permiten valores numéricos");
    struct Caso {
        const char* nombre;
        std::vector<std::pair<Respuesta, QString>> guion; // every box's answer, in order
        QStringList textos;                               // what was asked and said
        QString cantidad;
        QString bruto; // after Enter commits the quantity
    };
    const Caso casos[] = {
        {"tres_cajas", {{Respuesta::Aceptar, "3"}}, {pregunta}, "36,00", "142,20"},
        {"no_numerico_y_otra_vez", {{Respuesta::Aceptar, "x"}, {Respuesta::Aceptar, ""}, {Respuesta::Aceptar, "2"}},
         {pregunta, soloNumeros, pregunta}, "24,00", "94,80"},
        {"vacio", {{Respuesta::Aceptar, ""}}, {pregunta}, "12,00", ""},
        {"cancelar", {{Respuesta::Cancelar, "5"}}, {pregunta}, "12,00", ""},
        // 200.000 boxes of 12 are 2.400.000 units: no quantity a line holds.
        {"demasiadas", {{Respuesta::Aceptar, "200000"}, {Respuesta::Aceptar, ""}},
         {pregunta, QStringLiteral("200000 cajas de 12 unidades no es una cantidad válida.")}, "12,00", ""},
    };
    DocComprasPrueba& v = abrir<DocComprasPrueba>(kAlbaranesCompra);
    mostrar();
    nuevoConProveedor(v, QStringLiteral("9"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        v.lineas().vaciar();
        v.gridArticulos->setCurrentIndex(v.lineas().index(0, 0));
        entrar(v, QStringLiteral("TINTE")); // 12 units, its minimum
        dialogos().reiniciar();
        for (const auto& [boton, texto] : c.guion)
            dialogos().responder(boton, texto);
        v.gridArticulos->setFocus();
        v.gridArticulos->setCurrentIndex(v.lineas().index(0, 5));
        tecla(Qt::Key_F4);
        EXPECT_EQ(dialogos().textos(), c.textos);
        EXPECT_EQ(dialogos().preguntas()[0].titulo, kAlbaranesCompra);
        EXPECT_EQ(dialogos().preguntas()[0].valorInicial, QStringLiteral("1"));
        EXPECT_EQ(celda(v, 0, 5), c.cantidad);
        EXPECT_EQ(v.editorLineas->Abierto(), !c.bruto.isEmpty());
        if (!c.bruto.isEmpty()) {
            EXPECT_EQ(v.txtEdit->text(), c.cantidad);
            EXPECT_TRUE(v.timerBuscar[14]->isActive());
            tecla(Qt::Key_Return);
            EXPECT_EQ(celda(v, 0, 5), c.cantidad);
            EXPECT_EQ(v.etiImportes[1]->text(), c.bruto);
        }
    }
    // A line without its article: no units per box, so no units.
    v.lineas().vaciar();
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar, QStringLiteral("3"));
    v.gridArticulos->setFocus();
    v.gridArticulos->setCurrentIndex(v.lineas().index(0, 5));
    tecla(Qt::Key_F4);
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Introduzca el número de cajas (1 caja =  unidades): ")});
    EXPECT_EQ(v.txtEdit->text(), QStringLiteral("0,00"));
    tecla(Qt::Key_Escape);
    v.CancelarEdicion();
}

// A quantity typed below the article's minimum purchase quantity is raised
// to it when Enter commits it, and the line's amount follows. Supplier 9
// buys TINTE (12 at the least) at 3,95 and CHAMPU (no minimum) at its last
// purchase price, 2,50.
TEST_F(VentanaDocCompras, ATypedQuantityBelowTheMinimumPurchaseIsRaised)
{
    struct Caso {
        const char* articulo;
        const char* tecleada;
        QString cantidad;
        QString bruto;
    };
    const Caso casos[] = {
        {"TINTE", "5", QStringLiteral("12,00"), QStringLiteral("47,40")},
        {"TINTE", "20", QStringLiteral("20,00"), QStringLiteral("79,00")},
        {"CHAMPU", "3", QStringLiteral("3,00"), QStringLiteral("7,50")},
    };
    DocComprasPrueba& v = abrir<DocComprasPrueba>(kAlbaranesCompra);
    mostrar();
    nuevoConProveedor(v, QStringLiteral("9"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.articulo) + " " + c.tecleada);
        v.lineas().vaciar();
        v.gridArticulos->setCurrentIndex(v.lineas().index(0, 0));
        entrar(v, QString::fromLatin1(c.articulo));
        v.gridArticulos->setFocus();
        v.gridArticulos->setCurrentIndex(v.lineas().index(0, 5));
        for (const char* k = c.tecleada; *k; ++k)
            tecla(Qt::Key_0 + (*k - '0'));
        ASSERT_TRUE(v.editorLineas->Abierto());
        tecla(Qt::Key_Return);
        EXPECT_EQ(celda(v, 0, 5), c.cantidad);
        EXPECT_EQ(v.etiImportes[1]->text(), c.bruto);
    }
    v.CancelarEdicion();
}

// The purchase columns of the line grid: no price list on the price, the
// surcharge typed as any rate, the boxes hint on the quantity; the
// supplier field's hint.
TEST_F(VentanaDocCompras, TheLineGridsPurchaseColumns)
{
    pruebas::PantallaPrincipal pantalla; // its status bar shows the hints
    int listas = 0;
    SelectoresVentanaDocumento().tarifa = [&listas](QWidget*, int, const QString&, qint32, bool) {
        ++listas;
        return std::optional<QString>();
    };
    DocComprasPrueba& v = abrir<DocComprasPrueba>(kAlbaranesCompra);
    mostrar();
    nuevoConProveedor(v, QStringLiteral("9"));
    entrar(v, QStringLiteral("CHAMPU"));
    QTableView* g = v.gridArticulos;
    g->setFocus();
    const auto ir = [&](int c) { g->setCurrentIndex(v.lineas().index(0, c)); };
    ir(5);
    EXPECT_TRUE(v.timerBuscar[14]->isActive());
    QTest::qWait(300);
    EXPECT_EQ(MensajeEstado(), QStringLiteral("  F4 Preguntar Cajas "));
    ir(6);
    for (int t : {9, 10, 11, 12, 14})
        EXPECT_FALSE(v.timerBuscar[t]->isActive()) << t;
    tecla(Qt::Key_F4);
    EXPECT_EQ(listas, 0);
    EXPECT_FALSE(v.editorLineas->Abierto());
    ir(3);
    EXPECT_TRUE(v.timerBuscar[12]->isActive());
    // A figure typed on the surcharge opens its editor; Enter there stays on it.
    ir(10);
    tecla(Qt::Key_4);
    ASSERT_TRUE(v.editorLineas->Abierto());
    EXPECT_EQ(v.txtEdit->text(), QStringLiteral("4"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(celda(v, 0, 10), QStringLiteral("4"));
    EXPECT_EQ(g->currentIndex().column(), 10);
    tecla(Qt::Key_Return);
    EXPECT_TRUE(v.editorLineas->Abierto());
    tecla(Qt::Key_Escape);
    // The supplier field's hint.
    v.campo(4)->setFocus();
    EXPECT_TRUE(v.timerBuscar[4]->isActive());
    QTest::qWait(300);
    EXPECT_EQ(MensajeEstado(), QStringLiteral("  F4 Buscar Proveedor "));
    v.CancelarEdicion();
}

// Ctrl+T and the toolbar's "etiquetas" hand the stored document to the
// label window; a document being added is refused, a changed one asks first.
TEST_F(VentanaDocCompras, TheLabelsOfTheDocumentsArticles)
{
    documento(kAlbaranesCompra, 2400012, {{QStringLiteral("Proveedor"), 7}},
              {{QStringLiteral("TINTE"), 12, 3.80, 0, 21, 0}});
    QStringList pedidas;
    RegistrarVentana(QStringLiteral("frmEtiquetas"), [&](const AperturaVentana& a) {
        pedidas << a.tabla + QLatin1Char('|') + a.NombreDocumento + QLatin1Char('|') + a.NumeroDocumento;
    });
    DocComprasPrueba& v = abrir<DocComprasPrueba>(kAlbaranesCompra);
    mostrar();
    tecla(Qt::Key_T, Qt::ControlModifier);
    v.toolFichero->findChild<QAction*>(QStringLiteral("etiquetas"))->trigger();
    // Changed: the save question first; Cancel keeps the edit and hands nothing on.
    v.campo(19)->setText(QStringLiteral("Transportes Ruiz"));
    dialogos().responder(Respuesta::Cancelar);
    tecla(Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(v.DocumentoModificado());
    dialogos().responder(Respuesta::No);
    tecla(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(pedidas, QStringList(3, QStringLiteral("Articulos|Albaranes de Compra|2400012")));
    dialogos().reiniciar();
    // Being added: nothing to label yet.
    v.NuevoDocumento();
    dialogos().responder(Respuesta::Aceptar);
    tecla(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral(
                                       "No existe ningun Albaran de Compra activa.\nDebe de guardar la Albaran de Compra "
                                       "que se está creando.")});
    EXPECT_EQ(pedidas.size(), 3);
    v.CancelarEdicion();
}

// The purchase windows ask for the purchase rights: C82 to add, C83 to save
// a changed document, C84 to delete; the sales rights do not stand for them.
TEST_F(VentanaDocCompras, TheRightsAreThePurchaseOnes)
{
    documento(kPedidosProveedor, 2400001, {{QStringLiteral("Proveedor"), 7}}, {});
    empresa->usuariosConDerechos({QStringLiteral("C72"), QStringLiteral("C73"), QStringLiteral("C74"),
                                  QStringLiteral("C82"), QStringLiteral("C83"), QStringLiteral("C84")},
                                 {QStringLiteral("C82"), QStringLiteral("C83"), QStringLiteral("C84")});
    struct Caso {
        const char* usuario;
        const char* accion;
        bool permitida;
    };
    const Caso casos[] = {
        {"ana", "añadir", true},    {"sinC82", "añadir", false},   {"sinC83", "guardar", false},
        {"sinC84", "eliminar", false}, {"sinC82", "eliminar", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " " + c.accion);
        UsuarioActual = QString::fromLatin1(c.usuario);
        frmDocCompras& v = abrir(kPedidosProveedor);
        dialogos().reiniciar();
        const QString accion = QString::fromUtf8(c.accion);
        if (accion == QLatin1String("guardar"))
            v.campo(19)->setText(QStringLiteral("Otro"));
        if (!c.permitida)
            dialogos().responder(Respuesta::Aceptar);
        else if (accion == QLatin1String("eliminar"))
            dialogos().responder(Respuesta::No); // the confirmation, answered No
        v.ejecutarBoton(accion);
        const QStringList textos = dialogos().textos();
        EXPECT_EQ(textos.contains(TextoSinPermiso(UsuarioActual)), !c.permitida) << textos.join(QLatin1Char('|')).toStdString();
        if (accion == QLatin1String("añadir"))
            EXPECT_EQ(v.AnadiendoDocumento(), c.permitida);
        EXPECT_EQ(filas(QStringLiteral("SELECT [Numero] FROM [Cabecera Pedidos a Proveedores]")),
                  QStringList{QStringLiteral("2400001")});
        ventana.reset();
    }
}

// A registered delivery note refused on save, delete and registering it
// into a purchase invoice says so in the purchase side's words: by its
// stored mark with its box still ticked, or because an invoice names it.
TEST_F(VentanaDocCompras, ARegisteredDeliveryNoteIsRefusedInThePurchaseWords)
{
    documento(kAlbaranesCompra, 2500001, {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Facturado"), true}},
              {{QStringLiteral("TINTE"), 1, 3.80}});
    documento(kAlbaranesCompra, 2500002, {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Facturado"), true}},
              {{QStringLiteral("TINTE"), 1, 3.80}});
    documento(QStringLiteral("Facturas de Compra"), 125, {{QStringLiteral("Proveedor"), 7}},
              {{QStringLiteral("ALBARAN2500002"), 0, 0}});
    empresa->usuariosConDerechos({QStringLiteral("C82"), QStringLiteral("C83"), QStringLiteral("C84")}, {});
    UsuarioActual = QStringLiteral("ana");
    const QString enFactura = QStringLiteral("\nEstá en Facturas de Compra nº 125.");
    struct Caso {
        const char* accion;
        bool nombrado; // note 2500002, which invoice 125 names; else 2500001, marked
        QString texto;
    } casos[] = {
        {"guardar", false, QStringLiteral("Imposible modificar un albarán de compra ya registrado.")},
        {"eliminar", false, QStringLiteral("Imposible eliminar un albarán de compra ya registrado.")},
        {"convertir", false, QStringLiteral("Imposible registrar un albarán de compra ya registrado.")},
        {"guardar", true, QStringLiteral("Imposible modificar un albarán de compra ya registrado.") + enFactura},
        {"eliminar", true, QStringLiteral("Imposible eliminar un albarán de compra ya registrado.") + enFactura},
        {"convertir", true, QStringLiteral("Imposible registrar un albarán de compra ya registrado.") + enFactura},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.accion) + (c.nombrado ? " nombrado" : " marcado"));
        frmDocCompras& v = abrir(kAlbaranesCompra);
        if (c.nombrado)
            v.IrUltimoDocumento();
        else
            v.IrPrimerDocumento();
        ASSERT_TRUE(v.chkFacturado->isChecked());
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        const QString accion = QString::fromUtf8(c.accion);
        if (accion == QLatin1String("convertir")) {
            v.comConvertir->setCurrentText(QStringLiteral("Facturas de Compra"));
            v.btnConvertir_Click();
        } else {
            if (accion == QLatin1String("guardar"))
                v.campo(19)->setText(QStringLiteral("Otro"));
            v.ejecutarBoton(accion);
        }
        EXPECT_EQ(dialogos().textos(), QStringList{c.texto});
        EXPECT_EQ(filas(QStringLiteral("SELECT [Numero] FROM [Cabecera Albaranes de Compra]")),
                  (QStringList{QStringLiteral("2500001"), QStringLiteral("2500002")}));
        EXPECT_EQ(filas(QStringLiteral("SELECT [Numero] FROM [Cabecera Facturas de Compra]")), QStringList{QStringLiteral("125")});
        ventana.reset();
    }
}

TEST_F(VentanaDocCompras, TheRecordOpenerShowsThePurchaseDocumentAsked)
{
    for (qint32 n : {2400001, 2400002, 2400003})
        documento(kAlbaranesCompra, n, {{QStringLiteral("Proveedor"), 7}}, {});
    RegistrarVentanasCompras();
    pruebas::PantallaPrincipal pantalla;
    // As the supplier window's documents tab and a conversion's offer open it.
    AbrirFichaRegistro(FormularioDeDocumento(kAlbaranesCompra), QStringLiteral("2400002"), kAlbaranesCompra);
    QApplication::processEvents();
    QMdiSubWindow* marco = pantalla.area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    auto* v = qobject_cast<frmDocCompras*>(marco->widget());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), kAlbaranesCompra);
    EXPECT_EQ(v->textoCampo(0), QStringLiteral("00002"));
    EXPECT_TRUE(v->CodigoBusqueda.isEmpty());
}

using pruebas::PantallaPrincipal;

frmDocCompras* AbrirDesdeMenu(PantallaPrincipal& pantalla, const QString& clase, QMdiSubWindow*& marco)
{
    return pruebas::AbrirDesdeMenu<frmDocCompras>(pantalla, QStringLiteral("frmDocCompras"), clase, marco);
}

// Both kinds as the salon sees them on its 1024 × 768 screen, a stored
// document and a delivery note being entered with the editor open: each
// frame wholly inside the MDI area. With BRV_CAPTURAS set, the pictures go
// into that folder.
TEST_F(VentanaDocCompras, BothKindsFitTheSalonScreen)
{
    for (const ClaseDocCompras& clase : ClasesDocCompras())
        documento(clase.nombre, 2400012,
                  {{QStringLiteral("Proveedor"), 7}, {clase.columnaNumero, QStringLiteral("PX-20240305")},
                   {QStringLiteral("Forma de Pago"), 3}, {QStringLiteral("Transportista"), QStringLiteral("Transportes Ruiz")},
                   {QStringLiteral("Descuento PP"), 2}, {QStringLiteral("Gastos"), 3.5}, {QStringLiteral("Portes"), 6},
                   {QStringLiteral("Observaciones"), QStringLiteral("Entregar por la mañana")}},
                  {{QStringLiteral("TINTE"), 24, 3.80, 12.5, 21, 5.2, QStringLiteral("Tinte castaño 60 ml")},
                   {QStringLiteral("CHAMPU"), 6, 2.50, 0, 10, 1.4, QStringLiteral("Champú 500 ml")},
                   {QStringLiteral("CEPILLO"), 3, 7.95, 5, 21, 5.2, QStringLiteral("Cepillo térmico cerámico 43 mm")}});
    RegistrarVentanasCompras();
    PantallaPrincipal pantalla;
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    const auto foto = [&](const QString& nombre) {
        if (!carpeta.isEmpty())
            pantalla.principal.grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
    };
    for (const ClaseDocCompras& clase : ClasesDocCompras()) {
        SCOPED_TRACE(clase.nombre.toStdString());
        QMdiSubWindow* marco = nullptr;
        frmDocCompras* v = AbrirDesdeMenu(pantalla, clase.nombre, marco);
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->VentanaCargada());
        EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry()));
        const QString base = clase.ayuda == 5001 ? QStringLiteral("pedido") : QStringLiteral("albaran");
        foto(base);
        for (int p = 1; p < v->tabFichero->count(); ++p) {
            v->tabFichero->setCurrentIndex(p);
            foto(base + QStringLiteral("-%1").arg(p));
        }
        v->IrALista();
        foto(base + QStringLiteral("-lista"));
        v->IrAFicha();
        marco->close();
        QApplication::processEvents();
    }

    // A delivery note being entered.
    empresa->baseUsuarios();
    empresa->usuario(QStringLiteral("Marta"), QString(), {QStringLiteral("C82")});
    UsuarioActual = QStringLiteral("Marta");
    QMdiSubWindow* marco = nullptr;
    frmDocCompras* v = AbrirDesdeMenu(pantalla, kAlbaranesCompra, marco);
    ASSERT_NE(v, nullptr);
    nuevoConProveedor(*v, QStringLiteral("7"));
    entrar(*v, QStringLiteral("TINTE"));
    v->nuevo_articulo();
    entrar(*v, QStringLiteral("CHAMPU"));
    v->CalcularTotalesVentana();
    v->gridArticulos->setFocus();
    v->gridArticulos->setCurrentIndex(v->lineas().index(1, 5));
    v->EditarCeldaRejilla('6');
    QApplication::processEvents();
    EXPECT_TRUE(v->editorLineas->Abierto());
    EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry()));
    EXPECT_TRUE(v->gridArticulos->viewport()->rect().contains(v->txtEdit->geometry()));
    foto(QStringLiteral("albaran-nuevo"));
    EXPECT_TRUE(dialogos().preguntas().empty()) << dialogos().textos().join(QLatin1Char('|')).toStdString();
    v->CancelarEdicion();
    marco->close();
    QApplication::processEvents();
}

} // namespace
