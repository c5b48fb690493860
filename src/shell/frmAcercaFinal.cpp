/*
 * Builds the about box once and fills it again each time it is shown. The constructor makes the
 * labels, the button and the layout, and Form_Load then sets the texts, sizes the box to them and
 * centres it. MostrarAcercaDe keeps the single instance and calls the two in that order before
 * running it modally.
 */
#include "shell/frmAcercaFinal.h"

#include "shell/frmInicio.h"
#include "shell/modInicio.h"
#include "ui/TobrelButton.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace brv {

frmAcercaFinal::frmAcercaFinal(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmAcercaFinal"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The labels wrap, so their height depends on the width, and their text can be selected with
    // the mouse for copying.
    auto nueva = [this](const char* nombre) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromUtf8(nombre));
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    picLogo = new QLabel(this);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    // 600 x 360 and 200 x 120 have the same proportions, so the reduced drawing fills the whole
    // size.
    picLogo->setPixmap(DibujoInicio(QSize(600, 360)).scaled(200, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblDescription = nueva("lblDescription");
    lblVersion = nueva("lblVersion");
    // A provisional text; Form_Load replaces it with the current version.
    lblVersion->setText(QStringLiteral("Velnor V "));
    QFont grande = lblVersion->font();
    grande.setPointSize(grande.pointSize() + 3);
    grande.setBold(true);
    lblVersion->setFont(grande);
    Text1 = nueva("Text1");
    Text2 = nueva("Text2");
    Label1 = nueva("Label1");
    lblSistema = nueva("lblSistema");
    lblSistema->setStyleSheet(QStringLiteral("color: #444;"));
    cmdSalir = new TobrelButton(this, QStringLiteral("cmdSalir"));
    cmdSalir->setCaption(QStringLiteral("Salir"));
    cmdSalir->setBackColor(QColor(224, 20, 23));
    cmdSalir->setForeColor(QColor(Qt::white));
    QFont boton = cmdSalir->font();
    boton.setPointSize(14);
    boton.setBold(true);
    cmdSalir->setFont(boton);
    cmdSalir->setMinimumSize(140, 56);
    cmdSalir->setCancel(true);
    connect(cmdSalir, &QPushButton::clicked, this, &frmAcercaFinal::on_cmdSalir_clicked);

    auto* textos = new QVBoxLayout;
    textos->addWidget(lblVersion);
    textos->addWidget(lblDescription);
    textos->addSpacing(8);
    textos->addWidget(Text1);
    textos->addWidget(Text2);
    textos->addWidget(Label1);
    textos->addSpacing(8);
    textos->addWidget(lblSistema);
    textos->addStretch();
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(picLogo, 0, Qt::AlignTop);
    arriba->addSpacing(12);
    arriba->addLayout(textos, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(cmdSalir);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(arriba, 1);
    capa->addLayout(pie);
    setMinimumWidth(620);
}

void frmAcercaFinal::Form_Load()
{
    setWindowTitle(CaptionAcerca());
    lblDescription->setText(DescripcionPrograma());
    lblVersion->setText(TextoVersionAcerca(VersionActual()));
    Text1->setText(DireccionProveedor());
    Text2->setText(ContactoProveedor());
    Label1->setText(WebProveedor());
    // An empty contact line is hidden so that it takes no room in the layout; a later load shows
    // it again if it has text.
    for (QLabel* l : {Text1, Text2, Label1})
        l->setVisible(!l->text().isEmpty());
    lblSistema->setText(InformacionSistema());
    // Sized to its texts, then centred on the screen.
    layout()->activate();
    // The height is asked for the present width because the wrapped labels need more lines in a
    // narrower box.
    resize(width(), layout()->totalHeightForWidth(width()));
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->geometry();
        // The screen's own left and top are added because the primary screen need not start at 0.
        // On a width of 1920, a box of 620 starts 650 from the left edge.
        move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
    }
}

// Ends exec and hides the box without destroying it, so the next call can use it again.
void frmAcercaFinal::on_cmdSalir_clicked() { accept(); }

void MostrarAcercaDe()
{
    // QPointer turns null if the box is ever destroyed, and the next call then creates a new one
    // instead of using a dead pointer.
    static QPointer<frmAcercaFinal> unica;
    if (!unica)
        unica = new frmAcercaFinal;
    // Has to run before exec, which does not return until the box is closed.
    unica->Form_Load();
    unica->exec();
}

} // namespace brv
