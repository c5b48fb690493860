// The record-window base on a numbered table with child rows: the next
// numeric code, a record and its child rows saved in one transaction (and
// rolled back together), numbers typed in Spanish, protected codes, the
// quick add's tabs, the field to come back to, and a table that cannot open.

#include "apoyo/EmpresaPrueba.h"
#include "core/FilasHijas.h"
#include "core/ModGlobales.h"
#include "core/ventanas/AyudasFormulario.h"
#include "schema/Esquema.h"
#include "ui/VentanaFichero.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace brv;

namespace {

const QString kNotas = QStringLiteral("Notas Caja Prueba");

DescripcionFichero descripcionCajas(const QString& tabla = QStringLiteral("Cajas"))
{
    DescripcionFichero d;
    d.tabla = tabla;
    d.titulo = QStringLiteral("Cajas");
    d.nombreVentana = QStringLiteral("frmCajas");
    d.areaPermiso = QStringLiteral("C9");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("caja"), Genero::Femenino);
    d.campos = {{0, QStringLiteral("Codigo"), QStringLiteral("Código:"), 6, true, true},
                {1, QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 40, true},
                {4, QStringLiteral("Saldo Inicial"), QStringLiteral("Saldo inicial:"), 0, false}};
    d.columnas = {{QStringLiteral("Cod."), QStringLiteral("Codigo"), 800, 6},
                  {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 2100}};
    d.pestanas = {QStringLiteral(" Datos &Generales"), QStringLiteral("&Estadísticas")};
    d.codigosProtegidos = {0};
    return d;
}

// A tills window whose notes are child rows of the till.
class CajasConNotas : public VentanaFichero {
public:
    explicit CajasConNotas(const QString& tabla = QStringLiteral("Cajas")) : VentanaFichero(descripcionCajas(tabla))
    {
        cargar();
    }
    QStringList notas;
    bool fallarDespues = false;

protected:
    void despuesDeEscribir(dao::Database& bd, const QVariant& clave) override
    {
        std::vector<ValoresFila> filas;
        int linea = 1;
        for (const QString& n : notas)
            filas.push_back({{QStringLiteral("Linea"), linea++}, {QStringLiteral("Texto"), n}});
        ReemplazarFilasHijas(bd, kNotas, {{QStringLiteral("Caja"), clave}}, filas);
        if (fallarDespues)
            throw dao::ErrorDao(dao::errDisco, QStringLiteral("Error de disco o de red"));
    }
    void antesDeEliminar(dao::Database& bd, const QVariant& clave) override
    {
        ReemplazarFilasHijas(bd, kNotas, {{QStringLiteral("Caja"), clave}}, {});
    }
    bool tienePermiso(const QString&) override { return true; }
};

class BaseFichero : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        esquema::CrearTablas(empresa->bd(), {esquema::Tabla(kNotas, {esquema::Largo(QStringLiteral("Caja")),
                                                                      esquema::Largo(QStringLiteral("Linea")),
                                                                      esquema::Texto(QStringLiteral("Texto"), 40)})});
    }
    void caja(int codigo, const QString& nombre)
    {
        empresa->insertar(QStringLiteral("Cajas"), {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nombre"), nombre}});
    }
    void nota(int codigo, const QString& texto)
    {
        empresa->insertar(kNotas, {{QStringLiteral("Caja"), codigo}, {QStringLiteral("Linea"), 1}, {QStringLiteral("Texto"), texto}});
    }
    QStringList consulta(const QString& sql)
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(sql);
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList fila;
            for (int i = 0; i < rs.FieldCount(); ++i)
                fila << rs.value(i).toString();
            r << fila.join(QLatin1Char('|'));
        }
        rs.Close();
        return r;
    }
    QStringList cajas() { return consulta(QStringLiteral("SELECT [Codigo], [Nombre], [Saldo Inicial] FROM [Cajas] ORDER BY [Codigo]")); }
    QStringList notas() { return consulta(QStringLiteral("SELECT [Caja], [Linea], [Texto] FROM [") + kNotas + QStringLiteral("] ORDER BY [Caja], [Linea]")); }
};

TEST_F(BaseFichero, ANewRecordIsOfferedTheNextNumericCode)
{
    {
        CajasConNotas v;
        v.nuevo_registro();
        EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("1"));
    }
    caja(1, QStringLiteral("Principal"));
    caja(7, QStringLiteral("Barra"));
    CajasConNotas v;
    EXPECT_EQ(v.modeloLista().texto(1, 0), QStringLiteral("000007"));
    v.nuevo_registro();
    EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("8"));
}

TEST_F(BaseFichero, TheRecordAndItsChildRowsAreSavedTogether)
{
    caja(1, QStringLiteral("Principal"));
    nota(1, QStringLiteral("vieja"));
    CajasConNotas v;
    v.nuevo_registro();
    v.bdCampo[1]->setText(QStringLiteral("Barra"));
    v.bdCampo[4]->setText(QStringLiteral("1.234,50"));
    v.notas = {QStringLiteral("abre a las 9"), QStringLiteral("cambio en sobres")};
    ASSERT_TRUE(v.guarda_registro());
    EXPECT_EQ(cajas(), QStringList({"1|Principal|", "2|Barra|1234.5"}));
    EXPECT_EQ(notas(), QStringList({"1|1|vieja", "2|1|abre a las 9", "2|2|cambio en sobres"}));
    EXPECT_EQ(v.bdCampo[4]->text(), QStringLiteral("1234,5"));
}

TEST_F(BaseFichero, AFailureAfterTheChildRowsRollsEverythingBack)
{
    caja(1, QStringLiteral("Principal"));
    nota(1, QStringLiteral("vieja"));
    CajasConNotas v;
    v.bdCampo[1]->setText(QStringLiteral("Principal nueva"));
    v.notas = {QStringLiteral("nueva")};
    v.fallarDespues = true;
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(v.guarda_registro());
    EXPECT_EQ(cajas(), QStringList({"1|Principal|"}));
    EXPECT_EQ(notas(), QStringList({"1|1|vieja"}));
    EXPECT_TRUE(v.Modificado());
    EXPECT_EQ(v.bdCampo[1]->text(), QStringLiteral("Principal nueva"));
    // Put right, the same save goes through.
    v.fallarDespues = false;
    EXPECT_TRUE(v.guarda_registro());
    EXPECT_EQ(cajas(), QStringList({"1|Principal nueva|0"}));
    EXPECT_EQ(notas(), QStringList({"1|1|nueva"}));
}

TEST_F(BaseFichero, DeletingTakesTheChildRowsAndProtectedCodesStay)
{
    caja(0, QStringLiteral("Sin caja"));
    caja(3, QStringLiteral("Barra"));
    nota(3, QStringLiteral("nota"));
    CajasConNotas v;
    dialogos().responder(Respuesta::Si);
    v.elimina_registro();
    EXPECT_EQ(cajas(), QStringList({"0|Sin caja|"}));
    EXPECT_TRUE(notas().isEmpty());
    EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("0"));
    dialogos().responder(Respuesta::Aceptar);
    v.elimina_registro();
    EXPECT_EQ(dialogos().textos().last(), QStringLiteral("Imposible eliminar la caja con este código."));
    EXPECT_EQ(cajas(), QStringList({"0|Sin caja|"}));
}

TEST_F(BaseFichero, TheListSortsByAColumnAndAClickStillFindsItsRecord)
{
    caja(1, QStringLiteral("Zócalo"));
    caja(2, QStringLiteral("barra"));
    caja(10, QStringLiteral("Álamo"));
    CajasConNotas v;
    EXPECT_EQ(v.modeloLista().texto(2, 0), QStringLiteral("000010"));
    OrdenarListaPorColumna(v.lvLista, 1);
    QStringList nombres;
    for (int i = 0; i < 3; ++i)
        nombres << v.modeloLista().texto(i, 1);
    EXPECT_EQ(nombres, QStringList({"Álamo", "barra", "Zócalo"}));
    EXPECT_EQ(v.lvLista->currentIndex().row(), 0); // the shown record's row moved with it
    emit v.lvLista->clicked(v.modeloLista().index(2, 0));
    EXPECT_EQ(v.bdCampo[1]->text(), QStringLiteral("Zócalo"));
    OrdenarListaPorColumna(v.lvLista, 1); // again: descending
    EXPECT_EQ(v.modeloLista().texto(0, 1), QStringLiteral("Zócalo"));
}

// A list of more records than a screen holds (the list reads its rows a
// block at a time): the window opens on the last record with its row
// selected, a seek selects the sought record's row in whatever order the
// list is in, a saved record appears at the end of the list and a changed
// one shows its new name, read or not before.
TEST_F(BaseFichero, AListOfManyRecordsSelectsTheSoughtRowAndFollowsTheSaves)
{
    // Till n is named "Caja" and the three digits of 1000 − n, so the names
    // run the other way round from the codes.
    empresa->bd().Transaccion([&] {
        for (int n = 1; n <= 250; ++n)
            caja(n, QStringLiteral("Caja %1").arg(1000 - n));
    });
    CajasConNotas v;
    v.resize(1000, 700);
    v.show();
    QApplication::processEvents();
    ModeloListaFichero& m = v.modeloLista();
    ASSERT_EQ(m.rowCount(), 250);
    const auto claveActual = [&] { return m.clave(v.lvLista->currentIndex().row()).toInt(); };
    EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("250"));
    EXPECT_EQ(v.lvLista->currentIndex().row(), 249);
    EXPECT_LT(m.filasLeidas(), 250);

    struct Busqueda {
        int columna; // sorted by it first (-1: as opened)
        QString codigo;
        int fila;    // where the record stands in that order, worked out from the names
    };
    // By name ascending (the first click on it) till n stands at 250 − n;
    // by name descending (the second) and by code ascending, at n − 1.
    for (const Busqueda& b : std::vector<Busqueda>{{-1, "17", 16}, {1, "17", 233}, {1, "200", 199}, {0, "240", 239}}) {
        SCOPED_TRACE(b.codigo.toStdString());
        if (b.columna >= 0)
            OrdenarListaPorColumna(v.lvLista, b.columna);
        ASSERT_TRUE(v.buscarYMostrar(b.codigo));
        EXPECT_EQ(claveActual(), b.codigo.toInt());
        EXPECT_EQ(v.lvLista->currentIndex().row(), b.fila);
        EXPECT_EQ(m.texto(b.fila, 1), QStringLiteral("Caja %1").arg(1000 - b.codigo.toInt()));
    }

    // A new till goes to the end of the list, selected; a changed one shows its new name.
    v.nuevo_registro();
    EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("251"));
    v.bdCampo[1]->setText(QStringLiteral("Caja nueva"));
    ASSERT_TRUE(v.guarda_registro());
    ASSERT_EQ(m.rowCount(), 251);
    EXPECT_EQ(m.texto(250, 0) + QLatin1Char('|') + m.texto(250, 1), QStringLiteral("000251|Caja nueva"));
    EXPECT_EQ(v.lvLista->currentIndex().row(), 250);
    ASSERT_TRUE(v.buscarYMostrar(QStringLiteral("125")));
    v.bdCampo[1]->setText(QStringLiteral("Caja cambiada"));
    ASSERT_TRUE(v.guarda_registro());
    EXPECT_EQ(m.texto(m.filaDeClave(125), 1), QStringLiteral("Caja cambiada"));
    // Sorted again, both stand where their names put them among the others.
    OrdenarListaPorColumna(v.lvLista, 1);
    EXPECT_EQ(m.texto(0, 1), QStringLiteral("Caja 750"));
    EXPECT_EQ(m.texto(249, 1), QStringLiteral("Caja cambiada"));
    EXPECT_EQ(m.texto(250, 1), QStringLiteral("Caja nueva"));
    EXPECT_EQ(claveActual(), 125);
}

// The two order buttons' tooltips say what each orders by and its key; the
// hint each leaves in the status bar stays the order's.
TEST_F(BaseFichero, TheOrderButtonsTooltipsNameTheirOrderAndKey)
{
    class CajasEnDosOrdenes : public VentanaFichero {
    public:
        CajasEnDosOrdenes() : VentanaFichero(descripcion()) { cargar(); }
        static DescripcionFichero descripcion()
        {
            DescripcionFichero d = descripcionCajas();
            d.ordenNombre = true;
            return d;
        }
    } v;
    const struct {
        const char* clave;
        const char* consejo;
        const char* pista;
    } casos[] = {{"orden codigo", "Orden por referencia (Ctrl+O)", "Orden por código."},
                 {"orden nombre", "Orden por descripción (Ctrl+R)", "Orden por nombre."}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        const QAction* a = v.toolFichero->findChild<QAction*>(QString::fromUtf8(c.clave));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(c.consejo));
        EXPECT_EQ(a->statusTip(), QString::fromUtf8(c.pista));
    }
}

TEST_F(BaseFichero, AQuickAddMakesTheOtherTabsUnavailable)
{
    caja(1, QStringLiteral("Principal"));
    CajasConNotas v;
    v.AltaRapida = QStringLiteral("12");
    v.activar();
    EXPECT_TRUE(v.tabFichero->isTabEnabled(0));
    EXPECT_FALSE(v.tabFichero->isTabEnabled(1));
    EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("12"));
    // Cancelled, the next activation starts the add again with the same code.
    v.cancela_registro();
    EXPECT_FALSE(v.EnAlta());
    v.activar();
    EXPECT_TRUE(v.EnAlta());
    EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("12"));
}

TEST_F(BaseFichero, TheFieldToComeBackToIsFocusedOnce)
{
    caja(1, QStringLiteral("Principal"));
    CajasConNotas v;
    v.show();
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    v.setProperty("CreandoAlta", 4); // as the quick-add offer of another window sets it
    v.activar();
    EXPECT_EQ(QApplication::focusWidget(), v.bdCampo[4]);
    EXPECT_EQ(v.CreandoAlta, 0);
}

// An amount typed in a field of a number column that is no figure within
// bounds is said on leaving the field, which takes back its value; pasted
// and saved without leaving, the save is refused with the field's caption,
// nothing is written and the typed text stays. It is never stored as 0.
TEST_F(BaseFichero, ANumberColumnTakesOnlyAFigureAndTheFieldSaysSo)
{
    caja(1, QStringLiteral("Principal"));
    empresa->bd().Execute(QStringLiteral("UPDATE [Cajas] SET [Saldo Inicial]=50 WHERE [Codigo]=1"));
    CajasConNotas v;
    v.show();
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    QLineEdit* saldo = v.bdCampo[4];
    const QString mostrado = saldo->text();
    const auto enfocar = [](QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->hasFocus(); }));
    };
    for (const QString& tecleado : {QStringLiteral("12abc"), QStringLiteral("nan"), QString(308, QLatin1Char('9')),
                                    QStringLiteral("1.000.000.001")}) {
        SCOPED_TRACE(tecleado.left(20).toStdString());
        // Left: said, and the field takes back what it held.
        enfocar(saldo);
        saldo->setText(tecleado);
        dialogos().responder(Respuesta::Aceptar);
        enfocar(v.bdCampo[1]);
        EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Número incorrecto.")});
        EXPECT_EQ(saldo->text(), mostrado);
        dialogos().reiniciar();

        // Saved from the toolbar without leaving: refused, nothing written.
        saldo->setText(tecleado);
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(v.guarda_registro());
        EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("«Saldo inicial» no es un número válido.")});
        EXPECT_EQ(cajas(), QStringList({"1|Principal|50"}));
        EXPECT_EQ(saldo->text(), tecleado);
        dialogos().reiniciar();
        saldo->setText(mostrado);
    }
}

TEST_F(BaseFichero, ATextWithAControlCharacterIsRefusedNamingItsField)
{
    // Pasted into a name: a NUL would cut it, a control character would
    // break every file it is written to. Refused, the typed text kept to
    // mend, nothing written.
    caja(1, QStringLiteral("Principal"));
    CajasConNotas v;
    QLineEdit* nombre = v.bdCampo[1];
    const QStringList antes = cajas();
    for (const QString& tecleado : {QStringLiteral("Caja") + QChar(0) + QStringLiteral("2"), QStringLiteral("Caja\x01"),
                                    QStringLiteral("Caja\t2"), QStringLiteral("Caja") + QChar(0xFFFE)}) {
        SCOPED_TRACE(tecleado.toStdString());
        nombre->setText(tecleado);
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(v.guarda_registro());
        EXPECT_EQ(dialogos().textos(),
                  QStringList{QStringLiteral("El campo «Nombre» tiene un carácter que no se puede guardar.")});
        EXPECT_EQ(cajas(), antes);
        EXPECT_EQ(nombre->text(), tecleado);
        dialogos().reiniciar();
    }
    nombre->setText(QStringLiteral("Caja de la entrada"));
    EXPECT_TRUE(v.guarda_registro());
    EXPECT_EQ(cajas(), QStringList({"1|Caja de la entrada|0"}));
}

TEST_F(BaseFichero, ATableThatCannotOpenClosesTheWindowAtItsActivation)
{
    dialogos().responder(Respuesta::Aceptar);
    CajasConNotas v(QStringLiteral("Cajas Inexistentes"));
    EXPECT_FALSE(v.CargaCorrecta());
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().at(0).startsWith(QStringLiteral("Se ha producido el error nº ")));
    v.show();
    v.activar();
    EXPECT_FALSE(v.isVisible());
}

} // namespace
