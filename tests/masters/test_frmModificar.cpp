// The bulk change window offscreen, opened through the menu commands: the
// fields it offers by table, the price jobs that lock the value part, the
// yes/no box that starts from the counted state, and a simulation that lists
// the records and writes nothing, while a real run refused by a choice
// changes nothing either.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "masters/ventanas/RegistroMaestros.h"
#include "masters/ventanas/frmModificar.h"
#include "shell/Comandos.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Fixture that opens frmModificar through its menu commands on the test company's database. The
// tests work the window's controls directly, so they depend on control indexes such as bdCampo[1]
// and btnComando[2]; renumbering those controls breaks them.
class VentanaModificar : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the lines below already use empresa.
        ConEmpresa::SetUp();
        MonedaPrincipal = 2;
        NumDecimalesEuros = 2;
        empresa->baseUsuarios();
        // luis gets a single code, C121, and becomes the current user before any command runs;
        // abrir expects every command tried here to succeed with it.
        empresa->usuario(QStringLiteral("luis"), QString(), {QStringLiteral("C121")});
        UsuarioActual = QStringLiteral("luis");
        // The windows have to be registered before abrir runs a command that is expected to open
        // one.
        RegistrarVentanasMaestros();
    }
    void TearDown() override
    {
        // topLevelWidgets() returns a list by value, so deleting a window inside the loop does not
        // disturb the iteration. The fixture holds no pointer to the window, hence the search. One
        // left alive could be the one abrir finds in the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmModificar*>(w))
                delete w;
        ConEmpresa::TearDown();
    }

    // The command answers with a bool, so the window is looked up among the top-level widgets;
    // with several open, the last in the list wins. The EXPECT lines do not stop the test and the
    // result can be null, which is why callers assert "v && v->CargaCorrecta()" before touching a
    // control.
    frmModificar* abrir(const char* comando)
    {
        EXPECT_TRUE(EjecutarComando(QString::fromUtf8(comando)));
        frmModificar* v = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmModificar*>(w))
                v = m;
        EXPECT_NE(v, nullptr);
        return v;
    }

    // Inserts one article whose description follows from its reference: "A" gives "Art A". The
    // price goes into PVP 1, the field the price tests change.
    void articulo(const QString& ref, double pvp, bool noActualizar)
    {
        empresa->insertar(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), ref},
                                                        {QStringLiteral("Descripcion"), QStringLiteral("Art ") + ref},
                                                        {QStringLiteral("PVP 1"), pvp},
                                                        {QStringLiteral("No Actualizar Stock"), noActualizar}});
    }

    // Texts of the field list in the order shown, so back() is the last field offered.
    static QStringList campos(const frmModificar* v)
    {
        QStringList r;
        for (int i = 0; i < v->comCampoModificar->count(); ++i)
            r << v->comCampoModificar->item(i)->text();
        return r;
    }
};

} // namespace

TEST_F(VentanaModificar, ClientesSoloOfreceSusCamposNumericos)
{
    frmModificar* v = abrir("mnuUtiModClientes");
    ASSERT_TRUE(v && v->CargaCorrecta());
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Modificación de Clientes"));
    EXPECT_EQ(v->optTodos->text(), QStringLiteral("Todos los Clientes"));
    EXPECT_EQ(v->optSeleccion->text(), QString::fromUtf8("Selección de Clientes"));
    EXPECT_EQ(v->optBusqueda->text(), QString::fromUtf8("Búsqueda de Clientes"));
    for (const QString& c : campos(v))
        EXPECT_FALSE(c.endsWith(QStringLiteral("con IVA"))) << c.toStdString();
    // The loop above would also pass on an empty list, so the list is checked to hold something.
    EXPECT_FALSE(campos(v).isEmpty());
}

TEST_F(VentanaModificar, TrabajosDePrecioBloqueanElValor)
{
    frmModificar* v = abrir("mnuUtiModCompuestos");
    ASSERT_TRUE(v && v->CargaCorrecta());
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Ajustar Precios de Artículos Compuestos según componentes"));
    EXPECT_EQ(v->etiCampo[6]->text(), QString::fromUtf8("Modificación de Articulos"));
    // This job can only set a price: the fixed value option comes ticked, the percentage one is
    // disabled, and the value box is closed because the price comes from the components.
    EXPECT_TRUE(v->optEstableceFijo->isChecked());
    EXPECT_FALSE(v->optAumentaPorcentaje->isEnabled());
    EXPECT_FALSE(v->bdCampo[4]->isEnabled());
    // Ticked and disabled at once: the adjustment is part of the job and cannot be taken off.
    EXPECT_TRUE(v->chkAjustar->isChecked());
    EXPECT_FALSE(v->chkAjustar->isEnabled());
    EXPECT_FALSE(v->chkRedondear->isEnabled());
    // The last field offered is one with VAT, the kind of field the customers' list must not
    // contain.
    EXPECT_EQ(campos(v).back(), QStringLiteral("PVP 9 con IVA"));
}

TEST_F(VentanaModificar, CasillaSiNoEmpiezaEnElEstadoContado)
{
    // One article with the flag and one without make the mixed count the box must show.
    articulo(QStringLiteral("A"), 10, true);
    articulo(QStringLiteral("B"), 20, false);
    frmModificar* v = abrir("mnuUtiModArticulos");
    ASSERT_TRUE(v && v->CargaCorrecta());
    // The exact match keeps out fields whose name merely contains this text, and the size check
    // makes front() valid.
    const QList<QListWidgetItem*> item = v->comCampoModificar->findItems(QStringLiteral("No Actualizar Stock"), Qt::MatchExactly);
    ASSERT_EQ(item.size(), 1);
    v->comCampoModificar->setCurrentItem(item.front());
    // isVisibleTo(v) tells whether the control would show if v were shown, so the check does not
    // depend on the window being on screen.
    EXPECT_TRUE(v->chk3valores->isVisibleTo(v));
    EXPECT_FALSE(v->optEstableceFijo->isVisibleTo(v));
    EXPECT_EQ(v->chk3valores->text(), QString::fromUtf8("No avisar stock bajo mínimo"));
    // One article of two has the flag: neither ticked nor clear, so the box starts in its third
    // state.
    EXPECT_EQ(v->chk3valores->checkState(), Qt::PartiallyChecked);
}

TEST_F(VentanaModificar, SimulacionListaYNoEscribe)
{
    empresa->tiposImpuestos({{21, 5.2}});
    articulo(QStringLiteral("A"), 10, false);
    articulo(QStringLiteral("B"), 20, false);
    frmModificar* v = abrir("mnuUtiModArticulos");
    ASSERT_TRUE(v && v->CargaCorrecta());
    v->comCampoModificar->setCurrentItem(v->comCampoModificar->findItems(QStringLiteral("PVP 1"), Qt::MatchExactly).front());
    // click() is used because it emits clicked as a user's press does; setChecked() would emit
    // just toggled.
    v->optAumentaFijo->click();
    // The amount to add, written with a decimal comma.
    v->bdCampo[1]->setText(QStringLiteral("1,5"));
    // Button 2 runs the simulation; button 0, used further down, is the real run.
    v->btnComando[2]->click();
    // An ASSERT, because the next lines read row 1, which exists only with two rows listed.
    ASSERT_EQ(v->FilasListadas(), 2);
    // 20 + 1,5 = 21,5.
    EXPECT_EQ(v->TextoListado(1, 2), QStringLiteral("20"));
    // Row 1 is the second article; column 2 holds its old price and column 3 the new one.
    EXPECT_EQ(v->TextoListado(1, 3), QStringLiteral("21,5"));
    EXPECT_EQ(v->etiCampo[5]->text(), QStringLiteral("Articulos modificados: 2"));
    // Read from the table and not from the window: 10 + 20 is still 30, so the simulation wrote
    // nothing.
    dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT Sum([PVP 1]) AS S FROM [Articulos]"));
    EXPECT_DOUBLE_EQ(rs(QStringLiteral("S")).toDouble(), 30.0);

    // A real run whose confirmation is answered No changes nothing and keeps the list.
    dialogos().responder(Respuesta::No);
    // The answer was set before this click because the question is asked while the click is being
    // handled.
    v->btnComando[0]->click();
    EXPECT_EQ(v->FilasListadas(), 2);
    dao::Recordset rs2 = empresa->bd().OpenRecordset(QStringLiteral("SELECT Sum([PVP 1]) AS S FROM [Articulos]"));
    EXPECT_DOUBLE_EQ(rs2(QStringLiteral("S")).toDouble(), 30.0);

    // Confirmed: 10 + 1,5 and 20 + 1,5.
    dialogos().responder(Respuesta::Si);
    v->btnComando[0]->click();
    dao::Recordset rs3 = empresa->bd().OpenRecordset(QStringLiteral("SELECT Sum([PVP 1]) AS S FROM [Articulos]"));
    // 11,5 + 21,5 = 33, so both articles were raised, each once.
    EXPECT_DOUBLE_EQ(rs3(QStringLiteral("S")).toDouble(), 33.0);
}

TEST_F(VentanaModificar, ComercialConTramoCeroSeRechazaAntesDeEmpezar)
{
    articulo(QStringLiteral("A"), 10, false);
    frmModificar* v = abrir("mnuUtiModArticulos");
    ASSERT_TRUE(v && v->CargaCorrecta());
    v->comCampoModificar->setCurrentItem(v->comCampoModificar->findItems(QStringLiteral("PVP 1"), Qt::MatchExactly).front());
    v->bdCampo[4]->setText(QStringLiteral("12,34"));
    // The stretch in texAjuste[0] belongs to this adjustment, so the box is ticked before the zero
    // is typed.
    v->chkComercial->click();
    v->texAjuste[0]->setText(QStringLiteral("0"));
    dialogos().responder(Respuesta::Aceptar);
    v->btnComando[0]->click();
    // Exactly one box, the refusal: no confirmation was asked before it.
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QString::fromUtf8("El ajuste en tramos debe ser mayor que cero."));
    // No row was listed, so the run stopped before reaching the article.
    EXPECT_EQ(v->FilasListadas(), 0);
}

TEST_F(VentanaModificar, MasDe32767ArticulosSeCuentanSinDesbordar)
{
    // 33,000 articles, every one with the field set: the box starts ticked.
    dao::Database& bd = empresa->bd();
    // One transaction around all the inserts, so 33,000 rows do not mean 33,000 separate commits.
    bd.Transaccion([&] {
        for (int n = 1; n <= 33000; ++n)
            bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia],[No Actualizar Stock]) VALUES (?,True)"),
                       {QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'))});
    });
    frmModificar* v = abrir("mnuUtiModArticulos");
    ASSERT_TRUE(v && v->CargaCorrecta());
    // 1 stands for every article set. In a signed 16-bit counter 33,000 would wrap to -32,536 and
    // no longer match the number of articles.
    EXPECT_EQ(v->EstadoNoActualizarStock, 1);
    // The inserts leave this field alone, so its state is 0, none set.
    EXPECT_EQ(v->EstadoDescripcionCentrada, 0);
}
