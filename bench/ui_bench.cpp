// Widget look-ups and list filling, the two widget costs the screens pay most:
// the letter input looks its ring buttons up by name on every finger move, and
// the shop and level lists fill themselves from a model row on every load.
//
//  - seekWidgetByName over a 400-widget tree (a play screen's size) for a
//    widget near the end of the walk, against a baseline that walks the same
//    tree comparing names with no type checks (the least work a depth-first
//    search can do);
//  - filling a list with 60 copies of a 6-widget row, against cloning the same
//    60 rows without a list (so the difference is the list's layout work).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {

using engine::Node;
using engine::RefPtr;
using engine::Size;
using namespace engine::ui;

constexpr int kPanels = 20;
constexpr int kPerPanel = 19;  // 20 panels × (1 + 19) = 400 widgets
constexpr int kRows = 60;

RefPtr<Widget> playScreen() {
    RefPtr<Widget> root(Layout::create());
    for (int p = 0; p < kPanels; ++p) {
        Layout* panel = Layout::create();
        panel->setName("panel" + std::to_string(p));
        for (int i = 0; i < kPerPanel; ++i) {
            Widget* w = (i % 2) ? static_cast<Widget*>(ImageView::create()) : static_cast<Widget*>(Text::create());
            w->setName("item" + std::to_string(p) + "_" + std::to_string(i));
            panel->addChild(w);
        }
        root->addChild(panel);
    }
    engine::AutoreleasePool::drainCurrent();
    return root;
}

const Node* plainSeek(const Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (const Node* c : node->getChildren()) {
        if (const Node* found = plainSeek(c, name)) return found;
    }
    return nullptr;
}

const std::string kTarget = "item" + std::to_string(kPanels - 1) + "_" + std::to_string(kPerPanel - 2);

void BM_SeekWidgetByName(benchmark::State& state) {
    engine::Director::getInstance().reset();
    RefPtr<Widget> root = playScreen();
    for (auto _ : state) benchmark::DoNotOptimize(Helper::seekWidgetByName(root.get(), kTarget));
}
BENCHMARK(BM_SeekWidgetByName);

void BM_Baseline_PlainNameWalk(benchmark::State& state) {
    engine::Director::getInstance().reset();
    RefPtr<Widget> root = playScreen();
    for (auto _ : state) benchmark::DoNotOptimize(plainSeek(root.get(), kTarget));
}
BENCHMARK(BM_Baseline_PlainNameWalk);

RefPtr<Widget> modelRow() {
    RefPtr<Widget> row(Layout::create());
    row->setContentSize(Size(500, 120));
    row->addChild(ImageView::create());
    row->addChild(ImageView::create());
    row->addChild(Text::create("1000", "", 30));
    row->addChild(Text::create("coins", "", 20));
    row->addChild(Button::create());
    return row;
}

void BM_FillListFromModel(benchmark::State& state) {
    engine::Director::getInstance().reset();
    RefPtr<Widget> model = modelRow();
    for (auto _ : state) {
        RefPtr<ListView> list(ListView::create());
        list->setContentSize(Size(500, 800));
        list->setItemModel(model.get());
        for (int i = 0; i < kRows; ++i) list->pushBackDefaultItem();
        benchmark::DoNotOptimize(list->getItems().size());
        list.reset();
        engine::AutoreleasePool::drainCurrent();
    }
}
BENCHMARK(BM_FillListFromModel);

void BM_Baseline_CloneRowsOnly(benchmark::State& state) {
    engine::Director::getInstance().reset();
    RefPtr<Widget> model = modelRow();
    for (auto _ : state) {
        RefPtr<Node> holder(Node::create());
        for (int i = 0; i < kRows; ++i) holder->addChild(model->clone());
        benchmark::DoNotOptimize(holder->getChildrenCount());
        holder.reset();
        engine::AutoreleasePool::drainCurrent();
    }
}
BENCHMARK(BM_Baseline_CloneRowsOnly);

}  // namespace
