/*
 * Tests the masked question window on its own, then through PreguntarTexto with scripted answers
 * and with the real Qt dialogs, and finally the message, input and file dialogs. The window
 * reports through Eleccion (a button decided), Cancelada (that button was cancel) and Resultado1
 * (the text, or the marker "esnulo" after a cancel). Tests that make a modal call set a zero timer
 * first, because the call returns only once the box has closed. Those that install DialogosQt put
 * the former provider back before they end.
 */
#include "apoyo/DialogosGuion.h"
#include "apoyo/Entorno.h"
#include "core/DialogosComunes.h"
#include "core/RegistroVentanas.h"
#include "core/ventanas/DialogosQt.h"
#include "core/ventanas/frmPreguntaContrasena.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>

using namespace brv;

namespace {

// Focus checks mean nothing until the window is active, so this waits for it. A failed ASSERT
// returns from this helper only; the calling test goes on.
void mostrar(frmPreguntaContrasena& d)
{
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
}

} // namespace

TEST(frmPreguntaContrasena, ShowsTheQuestionAndReturnsTheDefaultMasked)
{
    frmPreguntaContrasena d;
    d.pregunta = "Contraseña del usuario:";
    d.titulo = "Entrada";
    d.defecto = "1234";
    mostrar(d);
    EXPECT_EQ(d.etiPregunta->text(), QString("Contraseña del usuario:"));
    EXPECT_EQ(d.windowTitle(), QString("Entrada"));
    EXPECT_EQ(d.texRespuesta->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.texRespuesta->text(), QString("1234"));
    QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
    EXPECT_TRUE(d.Eleccion);
    EXPECT_FALSE(d.Cancelada);
    EXPECT_EQ(d.Resultado1, QString("1234"));
}

TEST(frmPreguntaContrasena, CancelIsFlaggedAndTheCloseBoxIsNoChoice)
{
    {
        frmPreguntaContrasena d;
        mostrar(d);
        QTest::keyClicks(d.texRespuesta, "abc");
        QTest::mouseClick(d.btnCancelar, Qt::LeftButton);
        EXPECT_TRUE(d.Eleccion);
        EXPECT_TRUE(d.Cancelada);
        // The typed "abc" is dropped and the marker takes its place. Since a user could type the
        // same word, Cancelada is what really tells a cancel.
        EXPECT_EQ(d.Resultado1, QString("esnulo"));
    }
    {
        frmPreguntaContrasena d;
        mostrar(d);
        QTest::keyClicks(d.texRespuesta, "abc");
        d.close();
        // The close box differs from Cancel: no choice is recorded, and the result stays empty
        // instead of holding the marker or the typed text.
        EXPECT_FALSE(d.Eleccion);
        EXPECT_FALSE(d.Cancelada);
        EXPECT_EQ(d.Resultado1, QString());
    }
}

TEST(frmPreguntaContrasena, EscapeMovesTheFocusAndEnterInTheAnswerAccepts)
{
    frmPreguntaContrasena d;
    mostrar(d);
    d.texRespuesta->setFocus();
    QTest::keyClicks(d.texRespuesta, "x");
    // Escape closes a QDialog by default. Here it must only take the focus away from the answer,
    // leaving the window open and nothing chosen.
    QTest::keyClick(d.texRespuesta, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.Eleccion);
    EXPECT_NE(QApplication::focusWidget(), d.texRespuesta);
    d.texRespuesta->setFocus();
    QTest::keyClick(d.texRespuesta, Qt::Key_Return);
    EXPECT_TRUE(d.Eleccion);
    EXPECT_FALSE(d.Cancelada);
    EXPECT_EQ(d.Resultado1, QString("x"));
}

TEST(frmPreguntaContrasena, EnterOnAFocusedButtonPressesIt)
{
    frmPreguntaContrasena d;
    mostrar(d);
    // Enter in the answer accepts, so the same key on the focused cancel button shows that the
    // button wins: accepting here would leave Cancelada false.
    d.btnCancelar->setFocus();
    QTest::keyClick(d.btnCancelar, Qt::Key_Return);
    EXPECT_TRUE(d.Eleccion);
    EXPECT_TRUE(d.Cancelada);
}

TEST(frmPreguntaContrasena, OnScreenKeyboardReplacesTheAnswerOnlyWhenAccepted)
{
    // Answers the keyboard gives, in order: nullopt is a keyboard left without accepting, which
    // must keep "previa"; the second replaces the text with "clave".
    std::vector<std::optional<QString>> respuestas = {std::nullopt, QString("clave")};
    std::vector<int> modelos;
    // The handler refers to the two local vectors, so it must not be called after this test. Each
    // call takes the front answer; a third would find the vector empty.
    RegistrarTeclado([&](int modelo, const QString&) {
        modelos.push_back(modelo);
        auto r = respuestas.front();
        respuestas.erase(respuestas.begin());
        return r;
    });
    frmPreguntaContrasena d;
    d.defecto = "previa";
    mostrar(d);
    QTest::mouseClick(d.btnTeclado, Qt::LeftButton);
    EXPECT_EQ(d.texRespuesta->text(), QString("previa"));
    QTest::mouseClick(d.btnTeclado, Qt::LeftButton);
    EXPECT_EQ(d.texRespuesta->text(), QString("clave"));
    EXPECT_EQ(modelos, (std::vector<int>{1, 1})); // password mode
    // After an accepted keyboard answer the focus is on the accept button, ready for Enter.
    EXPECT_EQ(QApplication::focusWidget(), d.btnAceptar);
    OlvidarVentanas();
}

class PreguntarTextoGuion : public pruebas::ConDialogos {};

TEST_F(PreguntarTextoGuion, TellsACancelFromAnAnswerThatReadsLikeTheMarker)
{
    // The text alone does not tell how the question ended. The third and fourth rows both return
    // "esnulo", one typed and one from a cancel; the second and last both return an empty text,
    // one accepted and one closed. Only cierre separates them.
    struct Caso {
        Respuesta boton;
        const char* texto;
        const char* resultado;
        CierrePregunta cierre;
    } casos[] = {
        {Respuesta::Aceptar, "secreto", "secreto", CierrePregunta::Aceptar},
        {Respuesta::Aceptar, "", "", CierrePregunta::Aceptar},
        {Respuesta::Aceptar, "esnulo", "esnulo", CierrePregunta::Aceptar},
        {Respuesta::Cancelar, "", "esnulo", CierrePregunta::Cancelar},
        {Respuesta::Cerrar, "", "", CierrePregunta::CerrarVentana},
    };
    for (const auto& c : casos) {
        // The scripted answer has to be queued before the question is asked, since PreguntarTexto
        // takes it during the call.
        dialogos().responder(c.boton, QString::fromUtf8(c.texto));
        CierrePregunta cierre{};
        EXPECT_EQ(PreguntarTexto("Clave:", "Entrada", "", &cierre), QString::fromUtf8(c.resultado));
        EXPECT_EQ(cierre, c.cierre) << c.texto;
        // The last recorded question must be marked as hidden: PreguntarTexto asks for masked
        // input.
        EXPECT_TRUE(dialogos().preguntas().back().oculto);
    }
}

TEST(PreguntarTextoVentana, TheProgramsDialogsShowTheQuestionWindowForMaskedQuestions)
{
    auto guion = InstalarProveedorDialogos(std::make_unique<DialogosQt>());
    QString resultado;
    CierrePregunta cierre{};
    QTimer::singleShot(0, [] {
        // The cast is the real check: any other kind of box gives a null pointer.
        auto* d = qobject_cast<frmPreguntaContrasena*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // The answer reads like the cancel marker on purpose, so the real window must also report
        // Aceptar for it.
        d->texRespuesta->setText("esnulo");
        QTest::mouseClick(d->btnAceptar, Qt::LeftButton);
    });
    resultado = PreguntarTexto("Clave:", "Entrada", "", &cierre);
    InstalarProveedorDialogos(std::move(guion));
    EXPECT_EQ(resultado, QString("esnulo"));
    EXPECT_EQ(cierre, CierrePregunta::Aceptar);
}

// The boxes the program raises: Spanish standard buttons (Qt's own
// translation, loaded as at start-up) a finger can hit.
TEST(DialogosDelPrograma, MessageAndInputBoxesHaveSpanishButtonsAFingerCanHit)
{
    ASSERT_TRUE(CargarTraduccionQt()) << "Qt's Spanish translation (qtbase_es.qm) is not installed";
    auto guion = InstalarProveedorDialogos(std::make_unique<DialogosQt>());
    struct Caso {
        const char* nombre;
        std::function<void()> preguntar;
        QStringList botones;
    } casos[] = {
        {"Question", [] { Mensaje("¿Seguir?", Botones::SiNo, Icono::Pregunta); }, {"Sí", "No"}},
        {"TextInput", [] { PedirTextoDialogo("Nombre de la nueva empresa:", "Nueva empresa"); }, {"Aceptar", "Cancelar"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QStringList vistos;
        // Holds the smallest height seen. With no visible button it would stay at 1000 and pass
        // the height check, but the empty list of texts would then fail the comparison.
        int masBajo = 1000;
        QTimer::singleShot(0, [&] {
            QWidget* caja = QApplication::activeModalWidget();
            ASSERT_NE(caja, nullptr);
            for (QPushButton* b : caja->findChildren<QPushButton*>()) {
                if (!b->isVisible())
                    continue;
                // The ampersand marks the shortcut letter and is not shown, so "&No" has to count
                // as "No".
                vistos << b->text().remove('&');
                masBajo = std::min(masBajo, b->height());
            }
            // Closing the box ends its modal loop; without this, preguntar would never return.
            caja->close();
        });
        c.preguntar();
        // Both lists are sorted because the order of the buttons may vary with the platform's
        // style.
        vistos.sort();
        QStringList esperados = c.botones;
        esperados.sort();
        EXPECT_EQ(vistos, esperados);
        EXPECT_GE(masBajo, kAltoBotonDialogo);
    }
    InstalarProveedorDialogos(std::move(guion));
}

// The file dialog the program raises, on a folder that holds a folder and a
// PDF file last changed on 15-03-2024 at 10:30: every text in Spanish, the
// kinds and the dates that Qt's translation leaves in English included
// (the Spanish short form of a moment is day/month/year hour:minutes).
TEST(DialogosDelPrograma, TheFileDialogShowsItsEntriesKindsAndDatesInSpanish)
{
    ASSERT_TRUE(CargarTraduccionQt()) << "Qt's Spanish translation (qtbase_es.qm) is not installed";
    pruebas::CarpetaTemporal carpeta;
    ASSERT_TRUE(QDir(carpeta.ruta("")).mkdir("Fotos"));
    QFile pdf(carpeta.ruta("lista.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    const QDateTime momento(QDate(2024, 3, 15), QTime(10, 30));
    // The time can only be set while the file is open. Nothing is written afterwards, as a write
    // would change it again.
    ASSERT_TRUE(pdf.setFileTime(momento, QFileDevice::FileModificationTime));
    pdf.close();
    PeticionDialogo p;
    p.tipo = PeticionDialogo::Tipo::AbrirFichero;
    p.titulo = QStringLiteral("Abrir listado");
    p.valorInicial = carpeta.ruta("");
    const std::unique_ptr<QFileDialog> d = CrearDialogoFicheros(nullptr, p);
    d->setViewMode(QFileDialog::Detail);
    d->show();
    auto* ficheros = d->findChild<QFileSystemModel*>();
    // This is the object name of the detail list in Qt's own widget dialog. A native system dialog
    // would have no such child.
    auto* vista = d->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(ficheros, nullptr);
    ASSERT_NE(vista, nullptr);
    // The folder is read in the background, so the rows are awaited for up to five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(vista->model()->rowCount(vista->rootIndex()), 2, 5000);
    QStringList filas;
    for (int f = 0; f < 2; ++f) {
        QStringList celdas;
        // Name, kind and date; column 1, the size, is left out.
        for (int c : {0, 2, 3})
            celdas << vista->model()->index(f, c, vista->rootIndex()).data().toString();
        filas << celdas.join('|');
    }
    filas.sort();
    EXPECT_EQ(filas.size(), 2);
    // The folder's date is the moment this test created it, so only the name and kind can be
    // compared exactly.
    EXPECT_TRUE(filas[0].startsWith(QStringLiteral("Fotos|Carpeta|"))) << filas[0].toStdString();
    EXPECT_EQ(filas[1], QStringLiteral("lista.pdf|Archivo pdf|15/3/24 10:30"));
    // Each kind and date shows whole in its column.
    for (int f = 0; f < 2; ++f)
        for (int c : {2, 3}) {
            const QModelIndex i = vista->model()->index(f, c, vista->rootIndex());
            EXPECT_GE(vista->columnWidth(c), vista->fontMetrics().horizontalAdvance(i.data().toString()))
                << i.data().toString().toStdString();
        }
    QStringList botones;
    for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->isVisible())
            botones << b->text().remove('&');
    botones.sort();
    EXPECT_EQ(botones, QStringList({"Abrir", "Cancelar"}));
}

