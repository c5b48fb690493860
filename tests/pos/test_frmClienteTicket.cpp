// The customer picker: which customer it offers first, what it returns and
// remembers, the warning of a customer, the search box over every customer
// (50,000 of them), the search dialog, a customer created at the counter,
// the ticket history and a company whose customers cannot be read.

#include "ApoyoPos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "platform/settings/Configuracion.h"
#include "pos/ClientesTicket.h"
#include "pos/VentanasClienteTpv.h"
#include "pos/ventanas/frmClienteTicket.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// Opens the customer picker on a prepared company and checks three outputs: the text shown in
// comCliente, the code left in Resultado1 and the remembered UltimoCliente setting. The setting is
// read when the window opens, so tests write it before calling abrir. Accepting copies the shown
// customer to both the result and the setting, while cancelling leaves the setting alone. Search,
// customer creation and history go through handlers registered by the tests, and TearDown
// withdraws them. Answers to message boxes must be queued before the action that raises them.
class ClienteTicket : public pruebas::ConPuntoVenta {
protected:
    void SetUp() override
    {
        ConPuntoVenta::SetUp();
        // Only customer 37 is given a warning here, so a test can tell a silent choice from one
        // that raises a message.
        empresa->bd().Execute(QStringLiteral("UPDATE [Clientes] SET [Aviso]=? WHERE [Codigo]=37"),
                              {QStringLiteral("Paga siempre con tarjeta")});
    }
    void TearDown() override
    {
        // The registered handlers capture local variables of the test body by reference. Those
        // variables are gone by the time TearDown runs, so the handlers must not survive into the
        // next test.
        RegistrarBuscador({});
        RegistrarAltaClienteTpv({});
        OlvidarVentanas();
        ConPuntoVenta::TearDown();
    }
    std::unique_ptr<frmClienteTicket> abrir()
    {
        auto v = std::make_unique<frmClienteTicket>();
        v->show();
        return v;
    }
    static QString ultimo() { return LeerConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente")); }
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // list itself. The row counts from 0 within what the list currently shows, which after a
    // search is the filtered list.
    static void clicFila(frmClienteTicket& v, int fila)
    {
        const QRect r = v.lvClientes->visualRect(v.lvClientes->model()->index(fila, 0));
        QTest::mouseClick(v.lvClientes->viewport(), Qt::LeftButton, {}, r.center());
    }
};

TEST_F(ClienteTicket, ClienteOfrecidoAlAbrir)
{
    struct Caso {
        const char* nombre;
        const char* ultimo; // nullptr: absent
        bool conClienteUno;
        const char* mostrado;
    };
    // The last case is the least obvious: customer 1 exists, yet a remembered code 500 that
    // matches nobody falls to the highest code, 9001. Customer 1 is offered only when the setting
    // is absent or empty.
    const Caso casos[] = {
        {"sin_recordar_ni_cliente_1_el_de_codigo_mas_alto", nullptr, false, "9001 - Cliente tarjeta"},
        {"sin_recordar_el_cliente_1", nullptr, true, "1 - Ana Ruiz"},
        {"vacio_cuenta_como_1", "", true, "1 - Ana Ruiz"},
        {"el_recordado", "25", true, "25 - Lucía Martín"},
        {"recordado_que_ya_no_existe", "500", true, "9001 - Cliente tarjeta"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Customer 1 is removed and inserted again as the case needs, so that no case depends on
        // what the previous one left.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Clientes] WHERE [Codigo]=1"));
        if (c.conClienteUno)
            empresa->insertar(QStringLiteral("Clientes"),
                              {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), QStringLiteral("Ana Ruiz")}});
        // Deleting the key makes the absent state, which is a different case from a stored empty
        // string.
        BorrarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"));
        if (c.ultimo)
            GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"), QLatin1String(c.ultimo));
        auto v = abrir();
        EXPECT_EQ(v->comCliente->text(), QString::fromUtf8(c.mostrado));
        EXPECT_TRUE(dialogos().textos().isEmpty());
    }
}

TEST_F(ClienteTicket, AceptarDevuelveYRecuerdaCancelarNo)
{
    GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"), QStringLiteral("25"));
    {
        auto v = abrir();
        // Accepting without touching the list returns the customer offered on opening.
        v->btnAceptar->click();
        EXPECT_EQ(v->Resultado1, QStringLiteral("25"));
        EXPECT_FALSE(v->isVisible());
    }
    GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"), QStringLiteral("9000"));
    // The button and the Escape key must behave alike. Row 0 is clicked first so that there is a
    // new choice, 25, to discard, and the remembered 9000 has to survive it.
    for (const bool escape : {false, true}) {
        auto v = abrir();
        clicFila(*v, 0); // 25
        if (escape)
            QTest::keyClick(v.get(), Qt::Key_Escape);
        else
            v->btnCancelar->click();
        // QString equality treats null and empty as the same, so this accepts either.
        EXPECT_EQ(v->Resultado1, QString());
        EXPECT_FALSE(v->isVisible());
        EXPECT_EQ(ultimo(), QStringLiteral("9000"));
    }
    auto v = abrir();
    clicFila(*v, 0);
    v->btnAceptar->click();
    EXPECT_EQ(v->Resultado1, QStringLiteral("25"));
    EXPECT_EQ(ultimo(), QStringLiteral("25"));
}

TEST_F(ClienteTicket, SinClientesDevuelveCero)
{
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Clientes]"));
    auto v = abrir();
    EXPECT_EQ(v->comCliente->text(), QString());
    v->btnAceptar->click();
    // Accepting with nobody to choose gives the text 0, which a caller can tell from the empty
    // result of a cancelled window. The 0 is remembered too.
    EXPECT_EQ(v->Resultado1, QStringLiteral("0"));
    EXPECT_EQ(ultimo(), QStringLiteral("0"));
}

TEST_F(ClienteTicket, AvisoDelClienteElegido)
{
    // Queued before the click, because the warning asks for its answer while the click is still
    // being handled.
    dialogos().responder(Respuesta::Aceptar);
    auto v = abrir();
    clicFila(*v, 0); // 25, no warning
    EXPECT_TRUE(dialogos().preguntas().empty());
    clicFila(*v, 1); // 37
    // An assertion, since the next lines index the first question and must not run on an empty
    // list.
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QStringLiteral("AVISO: Paga siempre con tarjeta"));
    EXPECT_EQ(dialogos().preguntas()[0].titulo, QStringLiteral("Cliente 37 - Peluquería Ondas SL"));
    // The warning informs and does not block: the customer can still be accepted after it.
    v->btnAceptar->click();
    EXPECT_EQ(v->Resultado1, QStringLiteral("37"));
}

TEST_F(ClienteTicket, BuscarEscribiendoEntreCincuentaMilClientes)
{
    dao::Database& bd = empresa->bd();
    // A single transaction spares a commit for each of the 50,000 inserts, which would dominate
    // the running time.
    bd.Transaccion([&] {
        bd.Execute(QStringLiteral("DELETE FROM [Clientes]"));
        for (int codigo = 1; codigo <= 50000; ++codigo)
            bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES (?, ?)"),
                       {codigo, codigo == 43210 ? QStringLiteral("Begoña Ibáñez Ruiz")
                                                : QStringLiteral("Cliente número %1").arg(codigo)});
    });
    auto v = abrir();
    // The first count comes from the customer model and the second from the rows on offer; with an
    // empty search box they agree.
    EXPECT_EQ(v->Clientes().Total(), 50000);
    EXPECT_EQ(v->lvClientes->model()->rowCount(), 50000);
    // Letter case and accents do not matter; every word must appear.
    // Narrowed by code: 4999, 14999, 24999, 34999, 44999 and 49990 to 49999.
    QTest::keyClicks(v->texBuscar, QStringLiteral("4999"));
    // Five codes end in 4999 and ten run from 49990 to 49999, which makes 15.
    EXPECT_EQ(v->lvClientes->model()->rowCount(), 15);
    // Row 2 of the filtered list is the third match in code order, after 4999 and 14999.
    clicFila(*v, 2);
    EXPECT_EQ(v->comCliente->text(), QStringLiteral("24999 - Cliente número 24999"));
    // A search that leaves one customer shows it, and Enter confirms it.
    v->texBuscar->clear();
    QTest::keyClicks(v->texBuscar, QStringLiteral("IBANEZ ruiz"));
    ASSERT_EQ(v->lvClientes->model()->rowCount(), 1);
    EXPECT_EQ(v->comCliente->text(), QStringLiteral("43210 - Begoña Ibáñez Ruiz"));
    // Return is sent to the search box itself, so the single match is confirmed without a click on
    // the list or on the accept button.
    QTest::keyClick(v->texBuscar, Qt::Key_Return);
    EXPECT_EQ(v->Resultado1, QStringLiteral("43210"));
}

TEST_F(ClienteTicket, DialogoDeBusqueda)
{
    PeticionBusqueda pedida;
    // The handler below reads this by reference. While it holds 37 the search reports a choice,
    // and once cleared the same handler reports none.
    QString respuesta = QStringLiteral("37");
    RegistrarBuscador([&](const PeticionBusqueda& p) {
        pedida = p;
        return ResultadoBusqueda{!respuesta.isEmpty(), respuesta, QString()};
    });
    dialogos().responder(Respuesta::Aceptar);
    auto v = abrir();
    v->btnBuscar->click();
    EXPECT_EQ(pedida.tabla, QStringLiteral("Clientes"));
    EXPECT_EQ(pedida.Campo1, QStringLiteral("Codigo"));
    EXPECT_EQ(pedida.Campo2, QStringLiteral("Razon Social"));
    EXPECT_EQ(pedida.CampoBusqueda, QStringLiteral("Razon Social"));
    EXPECT_FALSE(pedida.Actualiza);
    EXPECT_EQ(v->comCliente->text(), QStringLiteral("37 - Peluquería Ondas SL"));
    // Comparing the whole list also proves that the warning came up once and that nothing else was
    // shown.
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("AVISO: Paga siempre con tarjeta")});
    // A search without a choice changes nothing.
    respuesta.clear();
    v->btnBuscar->click();
    EXPECT_EQ(v->comCliente->text(), QStringLiteral("37 - Peluquería Ondas SL"));
}

TEST_F(ClienteTicket, ClienteNuevoDesdeElPuntoDeVenta)
{
    empresa->baseUsuarios();
    // The two users differ in the permission C41, which ana has and luis lacks.
    empresa->usuario(QStringLiteral("ana"), QString(), {QStringLiteral("C41")});
    empresa->usuario(QStringLiteral("luis"), QString(), {});
    int aperturas = 0;
    // The handler stores the customer itself and returns just the code, so the window has to read
    // the name Nuevo SL from the table.
    RegistrarAltaClienteTpv([&]() -> std::optional<QString> {
        ++aperturas;
        empresa->insertar(QStringLiteral("Clientes"),
                          {{QStringLiteral("Codigo"), 5}, {QStringLiteral("Razon Social"), QStringLiteral("Nuevo SL")}});
        return QStringLiteral("5");
    });

    UsuarioActual = QStringLiteral("luis");
    dialogos().responder(Respuesta::Aceptar);
    {
        auto v = abrir();
        v->btnFicheroClientes->click();
        // Access is checked before the handler is called, so a refused user never reaches the
        // creation form.
        EXPECT_EQ(aperturas, 0);
        EXPECT_EQ(dialogos().textos(),
                  QStringList{QStringLiteral("El usuario actual luis no tiene acceso a esta opción.")});
    }
    UsuarioActual = QStringLiteral("ana");
    auto v = abrir();
    v->btnFicheroClientes->click();
    EXPECT_EQ(aperturas, 1);
    // Added after the others, although its code is lower, and shown at once.
    const int filas = v->lvClientes->model()->rowCount();
    EXPECT_EQ(v->lvClientes->model()->index(filas - 1, 0).data().toString(), QStringLiteral("5 - Nuevo SL"));
    EXPECT_EQ(v->comCliente->text(), QStringLiteral("5 - Nuevo SL"));
    v->btnAceptar->click();
    EXPECT_EQ(v->Resultado1, QStringLiteral("5"));
    // This is global state that outlives the fixture, so it is emptied to keep ana from being the
    // user of later tests.
    UsuarioActual.clear();
}

TEST_F(ClienteTicket, HistorialDelClienteMostrado)
{
    AperturaVentana recibida;
    // Stands in for the history window and keeps a copy of the request, so that its fields can be
    // examined after the click.
    RegistrarVentana(QStringLiteral("Frm_historicoClientes"), [&](const AperturaVentana& d) { recibida = d; });
    GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"), QStringLiteral("25"));
    auto v = abrir();
    v->cmdHistorial->click();
    EXPECT_EQ(recibida.CodigoBusqueda, QStringLiteral("25"));
    EXPECT_TRUE(recibida.modal);
    // Looking at the history does not end the choice; the picker stays open behind it.
    EXPECT_TRUE(v->isVisible());
}

TEST_F(ClienteTicket, ClientesIlegiblesCierranSinCliente)
{
    // Dropping the table makes the customer query fail, unlike an emptied table, which is a valid
    // company without customers.
    empresa->bd().Execute(QStringLiteral("DROP TABLE [Clientes]"));
    dialogos().responder(Respuesta::Aceptar);
    auto v = abrir();
    // Waits while events are processed, since the window may close after abrir has returned. It
    // goes on as soon as the window is hidden and fails after two seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->isVisible(); }, 2000));
    EXPECT_EQ(v->Resultado1, QString());
    ASSERT_EQ(dialogos().textos().size(), 1);
    // Only the opening words are compared, as the rest of the message may depend on the database
    // error.
    EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Se ha producido el error")));
}

// The text the search compares: Latin-1 letters folded by their table, any
// other text by the full decomposition.
TEST(PlegarClientes, SinMayusculasNiAcentos)
{
    // Æ and Ł have no decomposition into a base letter and an accent, so they are lowered and
    // otherwise kept, while ÿ and Ç lose their marks and become y and c.
    const struct {
        const char16_t* texto;
        const char16_t* plegado;
    } casos[] = {
        {u"", u""},
        {u"43210 - BEGOÑA Ibáñez Ruiz", u"43210 - begona ibanez ruiz"},
        {u"Æsa ÿ Ç", u"æsa y c"},
        {u"µ", u"\u03bc"},                          // the micro sign folds to the Greek mu
        {u"ŁÓDŹ", u"łodz"},                         // letters beyond Latin-1
        {u"Jose\u0301 NÚÑEZ", u"jose nunez"},        // an accent written apart
    };
    for (const auto& c : casos)
        EXPECT_EQ(ModeloClientesTicket::Plegar(QString::fromUtf16(c.texto)), QString::fromUtf16(c.plegado))
            << QString::fromUtf16(c.texto).toStdString();
}

} // namespace
