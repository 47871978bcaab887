// The page's own words, in the game's three languages; the language is the browser's
// first one, as the game picks it (Korean, Japanese, else English).
"use strict";
(function () {
  const TEXTS = {
    en: {
      loading: "Loading…",
      ok: "OK",
      cannotStart: "QRN cannot start",
      noWasm: "This browser cannot run WebAssembly. Open the game in a current Chrome, Firefox or Safari.",
      noStorage: "This browser keeps no storage for this page (private mode, or storage turned off), " +
                 "so the game could not be saved. Allow site data, or leave private mode, and reload.",
      storageOpen: "The game's storage could not be opened ({why}). Allow site data for this page and reload.",
      saveFailed: "The game could not be saved in this browser's storage ({why}). It will keep trying.",
      aborted: "The game stopped unexpectedly ({why}). Reload the page; the last save is kept.",
      download: "The game's files could not be downloaded. Check the connection and reload.",
      noDraw: "The game cannot draw in this browser ({why}).",
      noGame: "The game cannot start in this browser ({why}).",
      ended: "The game has ended and is saved. Reload the page to play again.",
      saveMenu: "Save file",
      exportSave: "Export the save",
      importSave: "Import a save",
      close: "Close",
      saveMenuText: "The save is the same file the desktop game writes (qrn --export-save), " +
                    "to move a game between this browser and a computer.",
      exported: "The save was exported ({what}).",
      exportFailed: "The save could not be exported ({why}).",
      imported: "The save was imported ({what}). The save it replaced is kept in this browser. " +
                "The game starts again with it.",
      importFailed: "This file cannot be imported: {why}. The save was not changed.",
      notOurs: "it is not a QRN save",
      cutShort: "it is cut short",
      newer: "it was made by a newer version of QRN",
      tooLarge: "it is far too large for a save",
      damaged: "it is damaged",
      unreadable: "it cannot be read",
      counts: "{settings} settings, {rows} achievements and scores",
      pickName: "Name…",
      enterCode: "Enter a code…",
      namePrompt: "Your name on the world boards (1 to 20 letters, digits or signs):",
      nameSet: "Your name on the world boards is now: {name}\nIt goes to the online service while online play is on.",
      nameRefused: "That cannot be a name: {why}.",
      codePrompt: "The transfer code another device shows (ABCD-EFGH):",
      codeSent: "The game asks to play online first if it is off; then this device joins the game " +
                "of the code and takes its save.",
      codeRefused: "That code cannot be used: {why}.",
      linked: "This device now plays the game of the code, with that player's save.",
      notLinked: "The code was not taken: {why}. The save was not changed.",
    },
    ko: {
      loading: "불러오는 중…",
      ok: "확인",
      cannotStart: "QRN을 시작할 수 없습니다",
      noWasm: "이 브라우저에서는 WebAssembly를 실행할 수 없습니다. 최신 Chrome, Firefox 또는 Safari에서 게임을 열어 주세요.",
      noStorage: "이 브라우저는 이 페이지의 데이터를 저장하지 않아(시크릿 모드이거나 저장소가 꺼져 있음) 게임을 " +
                 "저장할 수 없습니다. 사이트 데이터를 허용하거나 시크릿 모드를 끈 뒤 다시 불러와 주세요.",
      storageOpen: "게임 저장소를 열 수 없습니다({why}). 이 페이지의 사이트 데이터를 허용하고 다시 불러와 주세요.",
      saveFailed: "브라우저 저장소에 게임을 저장하지 못했습니다({why}). 계속 다시 시도합니다.",
      aborted: "게임이 예기치 않게 멈췄습니다({why}). 페이지를 다시 불러와 주세요. 마지막 저장은 남아 있습니다.",
      download: "게임 파일을 내려받지 못했습니다. 인터넷 연결을 확인하고 다시 불러와 주세요.",
      noDraw: "이 브라우저에서는 게임 화면을 그릴 수 없습니다({why}).",
      noGame: "이 브라우저에서는 게임을 시작할 수 없습니다({why}).",
      ended: "게임이 끝났고 저장되었습니다. 다시 하려면 페이지를 다시 불러와 주세요.",
      saveMenu: "저장 파일",
      exportSave: "저장 내보내기",
      importSave: "저장 가져오기",
      close: "닫기",
      saveMenuText: "컴퓨터용 게임이 만드는 것과 같은 저장 파일(qrn --export-save)로, 이 브라우저와 " +
                    "컴퓨터 사이에서 게임을 옮길 수 있습니다.",
      exported: "저장을 내보냈습니다({what}).",
      exportFailed: "저장을 내보내지 못했습니다({why}).",
      imported: "저장을 가져왔습니다({what}). 바뀌기 전의 저장은 이 브라우저에 보관됩니다. 가져온 저장으로 " +
                "게임을 다시 시작합니다.",
      importFailed: "이 파일은 가져올 수 없습니다: {why}. 저장은 바뀌지 않았습니다.",
      notOurs: "QRN 저장 파일이 아닙니다",
      cutShort: "파일이 중간에 잘렸습니다",
      newer: "더 새로운 버전의 QRN에서 만든 파일입니다",
      tooLarge: "저장 파일이라기에는 너무 큽니다",
      damaged: "파일이 손상되었습니다",
      unreadable: "파일을 읽을 수 없습니다",
      counts: "설정 {settings}개, 업적과 점수 {rows}개",
      pickName: "이름…",
      enterCode: "코드 입력…",
      namePrompt: "세계 순위표에 보일 이름(1~20자, 글자·숫자·기호):",
      nameSet: "세계 순위표의 이름: {name}\n온라인 플레이가 켜져 있는 동안 온라인 서비스로 보냅니다.",
      nameRefused: "이름으로 쓸 수 없습니다: {why}.",
      codePrompt: "다른 기기에 보이는 이전 코드(ABCD-EFGH):",
      codeSent: "온라인 플레이가 꺼져 있으면 먼저 켤지 묻고, 이 기기가 코드의 게임에 합류해 그 저장을 받습니다.",
      codeRefused: "이 코드는 쓸 수 없습니다: {why}.",
      linked: "이 기기가 코드의 게임을 그 플레이어의 저장으로 이어서 합니다.",
      notLinked: "코드가 받아들여지지 않았습니다: {why}. 저장은 바뀌지 않았습니다.",
    },
    ja: {
      loading: "読み込み中…",
      ok: "OK",
      cannotStart: "QRNを起動できません",
      noWasm: "このブラウザではWebAssemblyを実行できません。最新のChrome、Firefox、Safariでゲームを開いてください。",
      noStorage: "このブラウザはこのページのデータを保存しないため（プライベートモード、またはストレージが無効）、" +
                 "ゲームを保存できません。サイトデータを許可するか、プライベートモードを終了してから再読み込みしてください。",
      storageOpen: "ゲームの保存領域を開けませんでした（{why}）。このページのサイトデータを許可して再読み込みしてください。",
      saveFailed: "ブラウザの保存領域にゲームを保存できませんでした（{why}）。保存は引き続き試みます。",
      aborted: "ゲームが予期せず停止しました（{why}）。ページを再読み込みしてください。最後のセーブは残っています。",
      download: "ゲームのファイルをダウンロードできませんでした。接続を確認して再読み込みしてください。",
      noDraw: "このブラウザではゲーム画面を描けません（{why}）。",
      noGame: "このブラウザではゲームを起動できません（{why}）。",
      ended: "ゲームは終了し、保存されました。もう一度遊ぶにはページを再読み込みしてください。",
      saveMenu: "セーブファイル",
      exportSave: "セーブを書き出す",
      importSave: "セーブを読み込む",
      close: "閉じる",
      saveMenuText: "パソコン版のゲームが書き出すのと同じセーブファイル（qrn --export-save）で、" +
                    "このブラウザとパソコンの間でゲームを移せます。",
      exported: "セーブを書き出しました（{what}）。",
      exportFailed: "セーブを書き出せませんでした（{why}）。",
      imported: "セーブを読み込みました（{what}）。置き換える前のセーブはこのブラウザに残してあります。" +
                "読み込んだセーブでゲームを始め直します。",
      importFailed: "このファイルは読み込めません：{why}。セーブは変わっていません。",
      notOurs: "QRNのセーブファイルではありません",
      cutShort: "ファイルが途中で切れています",
      newer: "新しいバージョンのQRNで作られたファイルです",
      tooLarge: "セーブファイルにしては大きすぎます",
      damaged: "ファイルが壊れています",
      unreadable: "ファイルを読めません",
      counts: "設定{settings}件、実績とスコア{rows}件",
      pickName: "名前…",
      enterCode: "コードを入力…",
      namePrompt: "ワールドランキングに出る名前(1～20文字、文字・数字・記号):",
      nameSet: "ワールドランキングの名前: {name}\nオンラインプレイがオンの間、オンラインサービスに送ります。",
      nameRefused: "名前にできません: {why}。",
      codePrompt: "別の端末に表示された引き継ぎコード(ABCD-EFGH):",
      codeSent: "オンラインプレイがオフなら先に確認し、この端末がコードのゲームに加わってそのセーブを受け取ります。",
      codeRefused: "このコードは使えません: {why}。",
      linked: "この端末がコードのゲームを、そのプレイヤーのセーブで引き継ぎました。",
      notLinked: "コードは受け付けられませんでした: {why}。セーブは変わっていません。",
    },
  };
  const tag = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
  const lang = tag.split(/[-_]/)[0].toLowerCase();
  const language = TEXTS[lang] ? lang : "en";
  // text("key", {name: value}) with {name} filled in.
  window.qrnLanguage = language;
  window.qrnText = (key, fill) => {
    let s = TEXTS[language][key] || TEXTS.en[key] || key;
    for (const name in fill || {}) s = s.split("{" + name + "}").join(String(fill[name]));
    return s;
  };
})();
